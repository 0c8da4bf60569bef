// The application icon: a fish on a rounded ocean tile, drawn at the sizes the desktop's
// hicolor icon theme looks for.
#pragma once

#include <string>

namespace artgen {

// Writes DIR/hicolor/NxN/apps/NAME.png for every usual size; false when a file fails.
bool WriteAppIcons(const std::string& dir, const std::string& name);

}  // namespace artgen
