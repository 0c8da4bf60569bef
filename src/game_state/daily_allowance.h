// Uses that come back once a day: the auto-merges and the not-enough-coins gifts count down
// in the save and are refilled in full once a day has passed since the latest use.
#pragma once

#include <string>

// Sets `left` to `full` when a day or more has passed since `lastUse` (a date-time text of
// the save); an empty or unreadable text counts as long ago. True when it refilled.
bool RefillDaily(int& left, int full, const std::string& lastUse);
