// Reference fields of components, declared once per type so that the template copier can
// point references inside a copied subtree at the copy's own objects.
#pragma once

#include <vector>

#include "platform/core/handle.h"

namespace reef {

class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    // Called with every object id a component refers to; may rewrite it.
    virtual void Visit(ObjectId& id) = 0;

    template <class T>
    void operator()(Handle<T>& h) {
        Visit(h.RawId());
    }
    template <class T>
    void operator()(std::vector<Handle<T>>& list) {
        for (auto& h : list) Visit(h.RawId());
    }
    // Any type with a VisitRefs(RefVisitor&) member (signals, small structs of handles).
    template <class T>
        requires requires(T& t, RefVisitor& v) { t.VisitRefs(v); }
    void operator()(T& t) {
        t.VisitRefs(*this);
    }
    template <class T>
        requires requires(T& t, RefVisitor& v) { t.VisitRefs(v); }
    void operator()(std::vector<T>& list) {
        for (auto& t : list) t.VisitRefs(*this);
    }
    template <class A, class B, class... Rest>
    void operator()(A& a, B& b, Rest&... rest) {
        (*this)(a);
        (*this)(b, rest...);
    }
};

}  // namespace reef
