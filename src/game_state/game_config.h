// GameConfig: the game's configuration asset ("config/GameConfig"); its one flag is unused.
#pragma once

#include "core_utils/singleton_scriptable.h"
#include "platform/services/json_record.h"

class GameConfig : public BrinUtils::SingletonScriptable<GameConfig> {
public:
    static constexpr const char* StaticTypeName() { return "GameConfig"; }
    bool OpenLevelSelect = false;
    REEF_FIELDS(GameConfig, OpenLevelSelect)
    bool ReadJson(std::string_view text) override { return reef::ReadJson(text, *this); }
};
