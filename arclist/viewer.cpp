/*
 * Shows one range table on the full screen and runs its key loop until Esc. The header is written
 * once above a text window, and each move redraws the data lines inside it, read from the open
 * file through the index of line positions. The movement keys just propose a new top line in the
 * view; drawing the page brings it back into range, so the two have to follow each other. Leaving
 * closes the file and returns the answer to whether another table is wanted.
 */
#include "arclist/viewer.h"

#include <array>

#include "arclist/printing.h"
#include "arclist/status_bar.h"
#include "console/frame.h"
#include "console/key_code.h"
#include "console/yes_no.h"

namespace arclist {
namespace {

// The row above the status bar.
constexpr int LAST_DATA_ROW = 24;
// PgUp goes back 9 lines in both layouts, not a page length: deliberate, as the viewer
// paged on the PC (in the tall layout PgUp goes back further than PgDn goes on); the
// viewer tests hold both layouts to it.
constexpr int PAGE_UP_LINES = 9;
// One row of blanks made at compile time, so that padding a line needs no string of its own.
constexpr std::array<char, platform::SCREEN_COLUMNS> BLANK_ROW = [] {
  std::array<char, platform::SCREEN_COLUMNS> blanks{};
  blanks.fill(' ');
  return blanks;
}();

// The data line shown first on the page now on screen.
int firstShown(const RangeTableView& view) { return view.dataLineCount() <= view.layout.pageLength ? 1 : view.topLine; }

void writeHeader(ArclistRun& run, RangeTableView& view) {
  platform::Screen& screen = run.console.screen();
  run.console.selectNormalColours();
  screen.locate(1, 1);
  view.file->seek(0);
  std::string_view line;
  for (int i = 0; i < view.layout.headerLineCount; ++i) {
    if (!view.file->readLineView(line)) break;
    // An empty line counts towards the header's lines but takes no row, so the ones below it move
    // up.
    if (line.empty()) continue;
    screen.write(line);
    screen.lineEnd();
  }
}

// A line, one blank, and blanks to the end of its last row, so that nothing of a longer
// line shown there before is left standing beside it.
void writeDataLine(ArclistRun& run, std::string_view line) {
  const console::ColourScheme& colours = run.console.colours;
  const bool marked = line.find('[') != std::string_view::npos;
  run.console.selectColours(marked ? colours.highlightFore : colours.normalFore, colours.normalBack);
  platform::Screen& screen = run.console.screen();
  // Text and one blank together, modulo the row width of 80. A line of 18 characters gives 19 and
  // gets 62 blanks, 80 in all; one of 79 gives 0 and gets just the one blank. The largest need is
  // 80, when the remainder is 1, so BLANK_ROW is long enough.
  const size_t used = (line.size() + 1) % platform::SCREEN_COLUMNS;
  screen.write(line);
  screen.write(std::string_view(BLANK_ROW.data(), used == 0 ? 1 : 1 + platform::SCREEN_COLUMNS - used));
  screen.lineEnd();
}

// Works out the top line a key asks for without checking it: the result may be below 1 or past the
// end until showPage corrects it. Steps count from the line really on screen, which is 1 for a
// table that fits its page. False means the key is no movement key, and the view is then
// unchanged.
bool moveFor(console::KeyCode key, RangeTableView& view) {
  const int shown = firstShown(view);
  const int count = view.dataLineCount();
  int top = view.topLine;
  switch (key) {
    case console::KEY_HOME: top = 1; break;
    case console::KEY_UP: top = shown - 1; break;
    case console::KEY_PAGE_UP: top = shown - PAGE_UP_LINES; break;
    case console::KEY_END: top = count - view.layout.pageLength; break;
    case console::KEY_DOWN: top = shown + 1; break;
    case console::KEY_PAGE_DOWN: top = shown + view.layout.pageLength; break;
    default: return false;
  }
  view.topLine = static_cast<int16_t>(top);
  return true;
}

// The window is reset first, as the question goes to the status row, outside the data area. The
// view has no file afterwards, so it cannot be drawn again until a table is opened.
console::Flag leave(ArclistRun& run, RangeTableView& view) {
  platform::Screen& screen = run.console.screen();
  screen.resetTextWindow();
  view.file->close();
  view.file.reset();
  // Clears columns 17 to 61, where the key hints stood; the table number to the left stays.
  console::writeAt(run.console, STATUS_ROW, 17, std::string(45, ' '), run.console.colours.normalFore,
                   run.console.colours.normalBack);
  screen.locate(STATUS_ROW, 25);
  console::Flag escaped = console::FALSE_FLAG;
  return console::askYesNo(run.console, "Read Another Table?", console::FALSE_FLAG, console::FALSE_FLAG, escaped);
}

}  // namespace

// Needs the layout to be set. Header and status bar lie outside these rows, so text written to the
// data area leaves them standing.
void narrowToDataArea(ArclistRun& run, const RangeTableView& view) {
  run.console.screen().setTextWindow(view.layout.firstDataRow, LAST_DATA_ROW);
}

void showPage(ArclistRun& run, RangeTableView& view) {
  const int count = view.dataLineCount();
  const int page = view.layout.pageLength;
  run.console.screen().locate(view.layout.firstDataRow, 1);
  // With 25 lines and a page length of 9, a top of 19 is cut to 16. A table that fits keeps
  // whatever top it has, as the lines below then start from 1 anyway.
  if (view.topLine < 1) {
    view.topLine = 1;
  } else if (view.topLine > count - page && page < count) {
    view.topLine = static_cast<int16_t>(count - page);
  }
  const int first = count <= page ? 1 : view.topLine;
  // The last line is included, so a longer table shows one line more than the page length: 16 to
  // 25 in that example.
  const int last = count <= page ? count : view.topLine + page;
  std::string_view line;
  for (int k = first; k <= last; ++k) {
    // Data lines are numbered from 1 and so are the stored file positions, hence a 1 taken off
    // each.
    view.file->seek(view.dataLineIndex[static_cast<size_t>(k - 1)] - 1);
    // A failed read gives an empty line, so the row is blanked and the lines after it keep their
    // places.
    if (!view.file->readLineView(line)) line = {};
    writeDataLine(run, line);
  }
  run.console.selectNormalColours();
}

// Expects a view with its file open and its layout and index filled. The header has to be written
// before the window is narrowed, because its rows lie above the data area. The top is set to 1 so
// that each table opens at its start.
console::Flag viewTable(ArclistRun& run, RangeTableView& view, const std::string& tableNumberText) {
  run.console.selectNormalColours();
  run.console.screen().clear();
  drawTableNumber(run, tableNumberText);
  drawKeyHints(run, view);
  writeHeader(run, view);
  narrowToDataArea(run, view);
  view.topLine = 1;
  showPage(run, view);
  for (;;) {
    const console::KeyCode key = console::keyCodeOf(console::waitForKey(run.machine().keyboard));
    if (key == platform::key::ESCAPE) return leave(run, view);
    if (key == 'P' || key == 'p') {
      // No redraw follows, as printKey puts the viewer's screen back itself.
      printKey(run, view);
    } else if (moveFor(key, view)) {
      showPage(run, view);
    } else {
      console::alertTone(run.console);
    }
  }
}

}  // namespace arclist
