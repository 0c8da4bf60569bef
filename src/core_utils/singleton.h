// Shared single instances, reached through the static Instance(), made on first use.
//
//   Singleton<T>           a plain object (T's default constructor)
//   SingletonComponent<T>  a component on a node "[T]" of its own that survives scene changes
//   SceneSingleton<T>      the same, but the node belongs to the current scene
//   SingletonScriptable<T> a data asset (see singleton_scriptable.h)
#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace BrinUtils {

template <class T>
class Singleton {
public:
    // The instance, created on first read.
    static T* Instance() {
        if (!m_instance) m_instance = std::make_unique<T>();
        return m_instance.get();
    }
    // Forgets the instance; the next read of Instance() makes a new one.
    static void Destroy() { m_instance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> m_instance;
};

namespace detail {

// Shared mechanics of the two component kinds.
template <class T, bool Persistent>
class ComponentSingletonBase : public reef::Component {
public:
    static T* Instance() {
        if (!m_instance) CreateInstance();
        return m_instance.Get();
    }
    // The instance if one was made, else null (a look that makes nothing).
    static T* Existing() { return m_instance.Get(); }
    // Makes the "[T]" node and its component unless an instance exists.
    static void CreateInstance() {
        if (m_instance) return;
        reef::Engine& engine = reef::Engine::Current();
        reef::Node* node = reef::Node::Create(std::string("[") + T::StaticTypeName() + "]");
        if constexpr (Persistent) engine.KeepAcrossScenes(node);
        T* t = node->AddComponent<T>();  // its creation step runs here
        if constexpr (Persistent) {
            auto* base = static_cast<ComponentSingletonBase*>(t);
            base->quitListener_ = engine.AddQuitListener([] {
                if (T* inst = m_instance.Get()) reef::Node::DestroyImmediate(inst->GetNode());
            });
        }
        m_instance = t;
    }

    ~ComponentSingletonBase() override {
        // Any component of class T going away clears the shared reference.
        m_instance.Reset();
        if (quitListener_)
            if (auto* e = reef::Engine::CurrentOrNull()) e->RemoveQuitListener(quitListener_);
    }

protected:
    ComponentSingletonBase() = default;
    ComponentSingletonBase(const ComponentSingletonBase& o) : reef::Component(o) {}

private:
    static inline reef::Handle<T> m_instance;
    int quitListener_ = 0;
};

}  // namespace detail

template <class T>
class SingletonComponent : public detail::ComponentSingletonBase<T, true> {};

template <class T>
class SceneSingleton : public detail::ComponentSingletonBase<T, false> {};

}  // namespace BrinUtils
