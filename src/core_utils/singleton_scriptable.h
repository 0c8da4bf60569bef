// SingletonScriptable<T>: one shared configuration asset, loaded from "config/<T>" on first use.
//
//   class GameConfig : public BrinUtils::SingletonScriptable<GameConfig> {
//   public:
//       static constexpr const char* StaticTypeName() { return "GameConfig"; }
//       bool OpenLevelSelect = false;
//       REEF_FIELDS(GameConfig, OpenLevelSelect)
//       bool ReadJson(std::string_view text) override { return reef::ReadJson(text, *this); }
//   };
#pragma once

#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/services/resources.h"

namespace BrinUtils {

template <class T>
class SingletonScriptable : public reef::DataAsset {
public:
    // The asset: the "_Android" variant of the path when present, else the path itself,
    // else a new asset with default values (nothing is written to disk).
    static T* Instance() {
        if (m_instance) return m_instance.get();
        std::string path = GetPath();
        if (!path.empty()) {
            m_instance = reef::Resources::LoadAsset<T>(fmt::format("{}_Android", path), reef::IfMissing::Quiet);
            if (!m_instance) m_instance = reef::Resources::LoadAsset<T>(path, reef::IfMissing::Quiet);
        }
        if (!m_instance) m_instance = std::make_shared<T>();
        return m_instance.get();
    }
    // Forgets the instance (the asset itself stays loaded in the resource cache).
    static void Destroy() { m_instance.reset(); }
    // A hook for subclasses; does nothing here.
    virtual void Load() {}

private:
    static std::string GetPath() { return fmt::format("config/{}", T::StaticTypeName()); }
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace BrinUtils
