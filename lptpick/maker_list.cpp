/*
 * Shows the makers in a framed list and returns the number of the one accepted, with the text
 * window narrowed to the list's rows while it runs.
 */
#include "lptpick/maker_list.h"

#include "lptpick/pick_screen.h"

namespace lptpick {
namespace {

PickScreen makerScreen(const PrinterDatabase& database) {
  const int16_t width = database.makerNameWidth();
  return PickScreen{ListKind::Makers, makerListGeometry(width), "Printer MAKER Selection",
                    " Page/cursor keys highlight, [Enter] Accept, [ESC] Abort. ",
                    [&database, width](int16_t maker) { return makerEntryText(database.makerName(maker), width); }};
}

}  // namespace

int16_t pickMaker(LptpickRun& run) {
  const PickScreen screen = makerScreen(run.database);
  const ListGeometry& g = screen.geometry;
  drawListFrame(run, g, "Printer Makers");
  drawKeyHint(run, g.hintRow);
  run.screen().setTextWindow(g.textWindowTop, g.textWindowBottom);
  const PickOutcome outcome = runPickList(run, screen, startPickList(run.database.makerCount(), g.pageCapacity));
  // Widened again so that later output is not confined to the list's rows.
  run.screen().setTextWindow(2, 24);
  return outcome.entry;
}

}  // namespace lptpick
