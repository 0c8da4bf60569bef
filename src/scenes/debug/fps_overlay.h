// The frame-rate overlay of --fps: a canvas above every scene, kept across scene changes,
// with an FPSWatcher and a label "FPS 59.8" in the upper-left corner (node "//fps").
#pragma once

// Puts the overlay up in the running engine.
void ShowFpsOverlay();
