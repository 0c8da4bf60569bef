// Ready-made table records of the kit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/record.h"

namespace BrinUtils::EasyCSV {

// A shop item.
struct CSVItem {
    int32_t id = 0;
    bool hidden = false;
    bool usable = false;
    std::string name;
    std::optional<std::string> priceType;  // no value until a table sets one
    int32_t priceCount = 0;
    std::string icon;
    int32_t rare = 0;
    std::optional<std::string> description;
    REEF_FIELDS(CSVItem, id, hidden, usable, name, priceType, priceCount, icon, rare, description)
};

// One step of a merge board: what a level costs and yields.
struct CSVCompose {
    int32_t level = 0;
    int32_t carId = 1;
    double second = 0;
    double reward = 0;
    double cost = 0;
    REEF_FIELDS(CSVCompose, level, carId, second, reward, cost)
};

}  // namespace BrinUtils::EasyCSV
