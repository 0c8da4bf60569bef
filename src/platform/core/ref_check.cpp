#include "platform/core/ref_check.h"

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace reef {
namespace {

// Collects the empty fields on the stack: the common case (all set) allocates nothing.
class EmptyRefFinder : public RefVisitor {
public:
    struct Miss {
        int index;    // 1-based place among the declared fields
        int element;  // within a declared list, or -1
        std::string_view type;
        bool destroyed;  // was set, its object is gone
    };
    static constexpr int kMaxListed = 8;

    void Visit(ObjectId&) override {}  // a signal's listeners: not references of the component
    void VisitField(ObjectId& id, std::string_view type, bool optional) override {
        if (optional || Object::Find(id)) return;
        if (misses_ < kMaxListed)
            list_[misses_] = {FieldIndex(), ElementIndex(), ShortTypeName(type), bool(id)};
        ++misses_;
    }

    int Misses() const { return misses_; }
    std::string Describe() const {
        std::string out;
        for (int i = 0; i < misses_ && i < kMaxListed; ++i) {
            const Miss& m = list_[i];
            if (i) out += ", ";
            out += fmt::format("#{}", m.index);
            if (m.element >= 0) out += fmt::format("[{}]", m.element);
            out += fmt::format(" {}{}", m.type, m.destroyed ? " (destroyed)" : "");
        }
        if (misses_ > kMaxListed) out += fmt::format(" and {} more", misses_ - kMaxListed);
        return out;
    }

private:
    std::array<Miss, kMaxListed> list_{};
    int misses_ = 0;
};

}  // namespace

void ReportEmptyRefs(Component& c) {
    EmptyRefFinder finder;
    c.DeclareRefs(finder);
    if (!finder.Misses()) return;
    Log::Warning("{} on {}: {} left empty at start: {}", c.TypeName(),
                 c.GetNode() ? c.GetNode()->Path() : std::string("(no node)"),
                 finder.Misses() == 1 ? "reference" : "references", finder.Describe());
}

}  // namespace reef
