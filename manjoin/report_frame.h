#pragma once
// The frame of the progress report, which the closing screen draws again over it: style 4
// with shadow, columns 15 to 65, rows 4 to 12.

#include <string>

#include "console/console.h"

namespace manjoin {

void drawReportFrame(console::Console& console, int fore, int back, const std::string& title);

}  // namespace manjoin
