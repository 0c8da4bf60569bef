// One row of the fish configuration table.
#pragma once

#include <string>

#include "platform/core/record.h"

struct CSVFishData {
    int level = 1;      // level number shown in the shop (1-based)
    int fishId = 0;     // lookup key: 0-based fish level, or 34 + dragon number
    std::string name;   // display name
    double price = 0;   // coins for one fish of this level
    double reward = 1;  // coins per second of one such fish in the pool
    int second = 1;     // unused
    std::string view;   // unused
    float hour = 0;     // seconds one pool lap lasts

    REEF_FIELDS(CSVFishData, level, fishId, name, price, reward, second, view, hour)
};
