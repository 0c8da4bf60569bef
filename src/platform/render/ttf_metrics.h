// Text measuring for the UI's layout, backed by the renderer's fonts, so labels wrap and
// fit with the same widths the renderer draws.
#pragma once

namespace reef {

class FontSet;

// Installs measuring through `fonts` (kept by pointer; call ClearTextMetrics before it goes).
void InstallTextMetrics(FontSet& fonts);
// Back to the UI's estimate.
void ClearTextMetrics();

}  // namespace reef
