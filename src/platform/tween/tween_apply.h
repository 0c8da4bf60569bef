// What each kind of tween reads when it starts and writes at a given eased progress.
#pragma once

#include "platform/core/node.h"
#include "platform/tween/tween_record.h"

namespace reef::tween_detail {

// Reads the start value (and works out the end value) of a value, node or path tween.
void CaptureStart(Record& r, Node* node);
// Writes the value at eased progress `e`; `loopOffset` counts the loops an incremental
// tween has already added; `backwards` is set while a yoyo loop plays in reverse.
void ApplyProgress(Record& r, float e, int loopOffset, bool backwards, Node* node);

}  // namespace reef::tween_detail
