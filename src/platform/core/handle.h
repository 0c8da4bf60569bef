// Engine objects and weak handles to them.
//
// Every node and component is an Object with a slot in one registry. A Handle stores the
// slot index and the slot's generation; once the object is destroyed the generation moves
// on and every handle to it reads as empty. Handles are two integers: cheap to copy and
// compare, safe to keep anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/core/checks.h"

namespace reef {

struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    // A copy is a new object with an id of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // The live object with this id, or nullptr.
    static Object* Find(ObjectId id);
    // Number of live objects (tests and leak checks).
    static int LiveCount();

private:
    ObjectId id_;
};

// The name of T for messages; works on incomplete types, which typeid does not, so a header
// that only declares a referenced type can still name it. Compilers differ on which
// namespaces they spell out: pass it through ShortTypeName.
template <class T>
constexpr std::string_view TypeNameOf() {
    const std::string_view f = __PRETTY_FUNCTION__;  // "...[with T = reef::Image; ...]"
    const size_t b = f.find("T = ") + 4;
    return f.substr(b, f.find_first_of(";]", b) - b);
}
// A type name without its namespaces ("Image"); a template's arguments stay whole.
constexpr std::string_view ShortTypeName(std::string_view name) {
    const size_t cut = name.rfind("::", name.find('<'));
    return cut == std::string_view::npos ? name : name.substr(cut + 2);
}

// Stops the program: a handle of type `type` was dereferenced while empty or after its
// object was destroyed. Out of line so the checked dereference stays small.
[[noreturn]] void HandleDerefFailed(std::string_view type, ObjectId id);

template <class T>
class Handle {
public:
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    Handle(const T* obj) : id_(obj ? static_cast<const Object*>(obj)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // Handle of an object known only by id; empty unless the object is a T.
    static Handle FromId(ObjectId id) {
        Handle h;
        if (dynamic_cast<T*>(Object::Find(id))) h.id_ = id;
        return h;
    }

    T* Get() const {
        Object* o = Object::Find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    // Dereferencing an empty or dead handle is a programmer error; checked builds stop on it.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    // Handles compare by identity: two handles to one object are equal, dead or alive.
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { id_ = {}; }
    // Used by the template copier to point a copied reference at the copy's counterpart.
    ObjectId& RawId() { return id_; }

private:
    T* Checked() const {
        T* p = Get();
#if REEF_CHECKS
        if (!p) [[unlikely]]
            HandleDerefFailed(TypeNameOf<T>(), id_);
#endif
        return p;
    }

    ObjectId id_;
};

}  // namespace reef

template <class T>
struct std::hash<reef::Handle<T>> {
    size_t operator()(const reef::Handle<T>& h) const {
        return (static_cast<size_t>(h.Id().slot) << 32) ^ h.Id().generation;
    }
};
