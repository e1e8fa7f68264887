#pragma once
// The panel over the viewer in which printing asks for the port, shows its progress and
// names a fault: style 4 with shadow, columns 18 to 62, rows 9 to 13.

#include <string>

#include "arclist/arclist_run.h"

namespace arclist {

inline constexpr int PRINT_PANEL_BOTTOM = 13;

void drawPrintPanel(ArclistRun& run, int fore, int back, const std::string& title);

}  // namespace arclist
