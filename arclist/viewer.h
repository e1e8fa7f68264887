#pragma once
// The table viewer: the fixed header, a data area that pages through the data lines, the
// status bar, the keys, and "Read Another Table?" on the way out.

#include <string>

#include "arclist/arclist_run.h"
#include "arclist/range_table.h"
#include "console/flag.h"

namespace arclist {

// Shows the table until ESC, then asks whether to read another; returns that answer with
// the file closed.
console::Flag viewTable(ArclistRun& run, RangeTableView& view, const std::string& tableNumberText);

// Clamps topLine and writes one page from the first data row.
void showPage(ArclistRun& run, RangeTableView& view);

// Sets the text window to the data area of the view's layout.
void narrowToDataArea(ArclistRun& run, const RangeTableView& view);

}  // namespace arclist
