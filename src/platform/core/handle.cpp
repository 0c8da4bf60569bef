/*
 * Registers each Object in one process-wide slot table and turns ids back into pointers. The
 * constructors take a slot and the destructor gives it back, advancing the slot's generation so
 * that ids handed out earlier stop matching in Find. Freed slots are reused before the table
 * grows.
 */
#include "platform/core/handle.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace reef {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeList;
    int live = 0;

    ObjectId Add(Object* o) {
        uint32_t index;
        if (!freeList.empty()) {
            // The slot freed last is reused first, with the generation Remove left in it: after
            // {1, 1} dies, the next object gets {1, 2}.
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = o;
        ++live;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        if (id.slot == 0 || id.slot >= slots.size()) return;
        Slot& s = slots[id.slot];
        if (s.generation != id.generation) return;
        s.object = nullptr;
        // Generation 0 marks an empty id, so a counter that wraps past 4294967295 restarts at 1.
        if (++s.generation == 0) s.generation = 1;
        freeList.push_back(id.slot);
        --live;
    }
};

Registry& Reg() {
    // Built on first use, so Objects constructed during static initialization find it ready.
    static Registry r;
    return r;
}

}  // namespace

Object::Object() : id_(Reg().Add(this)) {}
Object::Object(const Object&) : id_(Reg().Add(this)) {}
Object::~Object() { Reg().Remove(id_); }

Object* Object::Find(ObjectId id) {
    auto& r = Reg();
    if (id.slot == 0 || id.slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

int Object::LiveCount() { return Reg().live; }

void HandleDerefFailed(std::string_view type, ObjectId id) {
    // Straight to stderr: the log's sinks may be what is broken, and this is the last word.
    const std::string_view name = ShortTypeName(type);
    const int n = static_cast<int>(name.size());
    if (id)
        std::fprintf(stderr, "Handle<%.*s> dereferenced; its object is gone (slot %u, gen %u)\n",
                     n, name.data(), id.slot, id.generation);
    else
        std::fprintf(stderr, "Handle<%.*s> dereferenced while empty\n", n, name.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace reef
