// The check scene: a small, deterministic scene that exercises every kind of drawing and
// the pointer path, started when no game scene is registered. Screenshot and automation
// tests use it.
//
// Nodes a script can reach: "//title" (text), "//status" (text: "等待点击", then
// "已点击 N 次"), "//button" (click it), "//badge" (inactive until the first click),
// "//fish" (the skeletal figure "Lv_5"), "//burst" (a particle burst).
#pragma once

namespace reef {

// Registers the check scene under kCheckSceneName (once; later calls do nothing).
void RegisterCheckScene();

}  // namespace reef
