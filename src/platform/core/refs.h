// Reference fields of components, declared once per type so that the template copier can
// point references inside a copied subtree at the copy's own objects, and so that a
// reference left empty is reported when its component first runs.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/handle.h"

namespace reef {

// Wraps a declared reference that may stay empty: v(pop, Optional(highlight)).
template <class T>
struct OptionalRef {
    T& ref;
};
template <class T>
OptionalRef<T> Optional(T& ref) {
    return {ref};
}

class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    // Called with every object id a component refers to; may rewrite it.
    virtual void Visit(ObjectId& id) = 0;
    // A declared Handle field (or list element) of this type; `optional` when it was
    // wrapped in Optional(). Ids a signal binds (its listeners) come only through Visit.
    virtual void VisitField(ObjectId& id, std::string_view /*type*/, bool /*optional*/) {
        Visit(id);
    }

    template <class T>
    void operator()(Handle<T>& h) {
        Field f(*this);
        VisitField(h.RawId(), TypeNameOf<T>(), optional_ > 0);
    }
    template <class T>
    void operator()(std::vector<Handle<T>>& list) {
        Field f(*this);
        for (size_t i = 0; i < list.size(); ++i) {
            element_ = depth_ == 1 ? static_cast<int>(i) : element_;
            VisitField(list[i].RawId(), TypeNameOf<T>(), optional_ > 0);
        }
    }
    // Any type with a VisitRefs(RefVisitor&) member (signals, small structs of handles).
    template <class T>
        requires requires(T& t, RefVisitor& v) { t.VisitRefs(v); }
    void operator()(T& t) {
        Field f(*this);
        t.VisitRefs(*this);
    }
    template <class T>
        requires requires(T& t, RefVisitor& v) { t.VisitRefs(v); }
    void operator()(std::vector<T>& list) {
        Field f(*this);
        for (size_t i = 0; i < list.size(); ++i) {
            element_ = depth_ == 1 ? static_cast<int>(i) : element_;
            list[i].VisitRefs(*this);
        }
    }
    template <class T>
    void operator()(OptionalRef<T> o) {
        ++optional_;
        (*this)(o.ref);
        --optional_;
    }
    template <class A, class B, class... Rest>
    void operator()(A&& a, B&& b, Rest&&... rest) {
        (*this)(std::forward<A>(a));
        (*this)(std::forward<B>(b), std::forward<Rest>(rest)...);
    }

protected:
    // Where the visit is, for messages: the 1-based place of the declared field among all
    // the component declares (a list or struct is one place; base class fields come first),
    // and the element within a declared list, or -1.
    int FieldIndex() const { return field_; }
    int ElementIndex() const { return element_; }

private:
    // Marks one declared field; fields inside a struct or list belong to the outer one.
    struct Field {
        explicit Field(RefVisitor& v) : v_(v) {
            if (v_.depth_++ == 0) {
                ++v_.field_;
                v_.element_ = -1;
            }
        }
        ~Field() { --v_.depth_; }
        Field(const Field&) = delete;
        Field& operator=(const Field&) = delete;
        RefVisitor& v_;
    };

    int optional_ = 0;  // depth of Optional() wrappers around the field being visited
    int depth_ = 0;
    int field_ = 0;
    int element_ = -1;
};

}  // namespace reef
