/*
 * Shows one maker's models under a heading and returns the chosen model's number, or nothing when
 * the user goes back to the makers. The window is sized from the model count, and each row's text
 * is fetched from the database when the list asks for it.
 */
#include "lptpick/model_list.h"

#include <string>

#include "console/frame.h"
#include "lptpick/pick_screen.h"

namespace lptpick {
namespace {

constexpr std::string_view MODEL_HEADING = "Printer Model                B&W/Col  Resolution";

// One run of lines under each word group of the heading.
std::string headingUnderline() {
  constexpr char LINE = '\xC4';
  // The pieces add up to 48 characters, the heading's own length, so centring both on column 40
  // lines them up; a change to the heading must be matched here.
  return std::string(13, LINE) + std::string(16, ' ') + std::string(7, LINE) + std::string(2, ' ') +
         std::string(10, LINE);
}

PickScreen modelScreen(const PrinterDatabase& database, int16_t maker) {
  return PickScreen{ListKind::Models, modelListGeometry(database.modelCount(maker)), "Printer MODEL Selection",
                    " Page/cursor keys highlight, [Enter] Accept, [M]akers List, [ESC] Abort. ",
                    [&database, maker](int16_t model) { return modelEntryText(database.modelLine(maker, model)); }};
}

void drawModelWindow(LptpickRun& run, const ListGeometry& g, std::string_view makerName) {
  drawListFrame(run, g, modelListTitle(makerName));
  console::printCentred(run.console, g.top + 1, 40, MODEL_HEADING);
  console::printCentred(run.console, g.top + 2, 40, headingUnderline());
  drawKeyHint(run, g.hintRow);
}

}  // namespace

std::optional<int16_t> pickModel(LptpickRun& run, int16_t maker) {
  // Covers the maker list, whose window may be wider or taller than this one.
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  const PickScreen screen = modelScreen(run.database, maker);
  const ListGeometry& g = screen.geometry;
  drawModelWindow(run, g, run.database.makerName(maker));
  run.screen().setTextWindow(g.textWindowTop, g.textWindowBottom);
  const PickOutcome outcome = runPickList(run, screen, startPickList(run.database.modelCount(maker), g.pageCapacity));
  if (outcome.end == PickOutcome::End::Chosen) run.console.selectNormalColours();
  // Must be done explicitly, because LPTPICK's variant of the backdrop leaves a narrowed text
  // window as it is.
  run.screen().resetTextWindow();
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  if (outcome.end == PickOutcome::End::BackToMakers) return std::nullopt;
  return outcome.entry;
}

}  // namespace lptpick
