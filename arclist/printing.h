#pragma once
// Printing the shown table: the print key, the "Print to" dialog when no port is set yet,
// and sending the table's lines with the progress panel.

#include <string>

#include "arclist/arclist_run.h"
#include "arclist/range_table.h"

namespace arclist {

// The display page that holds the viewer's screen while printing (the library's panels
// keep page 2 for themselves).
inline constexpr int PRINT_SAVE_PAGE = 1;

// The panel over the viewer in which printing asks for the port, shows its progress and
// names a fault: style 4 with shadow, columns 18 to 62, rows 9 to 13.
inline constexpr int PRINT_PANEL_BOTTOM = 13;

void drawPrintPanel(ArclistRun& run, int fore, int back, const std::string& title);

void printKey(ArclistRun& run, RangeTableView& view);

// Sets printPortName from the user's choice; false when the user left with ESC.
bool choosePrintPort(ArclistRun& run);

// Sends every line of the table with CR LF to printPortName. Returns false when the user
// abandoned the printout at a fault.
bool printTable(ArclistRun& run, RangeTableView& view);

}  // namespace arclist
