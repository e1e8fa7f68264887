#pragma once
// The viewer's bottom row: the table number and the hints for the keys it takes.

#include <string>

#include "arclist/arclist_run.h"
#include "arclist/range_table.h"

namespace arclist {

inline constexpr int STATUS_ROW = 25;

void drawTableNumber(ArclistRun& run, const std::string& tableNumberText);
void drawKeyHints(ArclistRun& run, const RangeTableView& view);

}  // namespace arclist
