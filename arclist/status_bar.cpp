/*
 * Writes the two parts of the viewer's bottom row, with colours taken from the run's console and
 * key hints that depend on the view's length and on whether printing is enabled. Both functions
 * leave the normal colours selected.
 */
#include "arclist/status_bar.h"

#include "console/frame.h"

namespace arclist {

void drawTableNumber(ArclistRun& run, const std::string& tableNumberText) {
  const console::ColourScheme& colours = run.console.colours;
  console::writeAt(run.console, STATUS_ROW, 2, " [#" + tableNumberText + "] ", colours.normalBack, colours.normalFore);
  run.console.selectNormalColours();
}

void drawKeyHints(ArclistRun& run, const RangeTableView& view) {
  console::Console& console = run.console;
  const console::ColourScheme& colours = console.colours;
  // Data rows run from firstDataRow to 23: with the normal layout 24 - 14 = 10 lines fit, so 11
  // need paging.
  const bool paged = view.dataLineCount() > 24 - view.layout.firstDataRow;
  const bool printing = run.printers.printingEnabled != console::FALSE_FLAG;
  const int normal = colours.normalFore;
  const int back = colours.normalBack;
  // The long text is 45 wide and the short one 21, so both are centred on column 39.
  console.screen().locate(STATUS_ROW, paged ? 17 : 29);
  auto write = [&](std::string_view text, int fore) {
    console.selectColours(fore, back);
    console.screen().write(text);
  };
  if (paged) write(" PgUp PgDn Home End \x18\x19", normal);
  const std::string lead = paged ? "  " : "";
  if (printing) {
    write(lead + "<P>", colours.highlightFore);
    write("rint  [ESC] exits ", normal);
  } else {
    write(lead + "<P>rint", colours.barColour);
    write("  [ESC] exits ", normal);
  }
  console.selectNormalColours();
}

}  // namespace arclist
