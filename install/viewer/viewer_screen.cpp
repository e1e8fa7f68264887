/*
 * Draws the viewer's 24 text rows and its status row through the run's ScreenLayer. Text is taken
 * from wherever the file stands, so a caller seeks first or lets successive calls walk through it.
 * Text and status rows use different colours on the same layer, so each drawing function sets its
 * own, directly or through a helper, before it writes.
 */
#include "install/viewer/viewer_screen.h"

#include <algorithm>

namespace install {
namespace {

constexpr int STATUS_ROW = platform::SCREEN_ROWS;
constexpr int ROW_WIDTH = platform::SCREEN_COLUMNS;
constexpr int STATUS_WIDTH = ROW_WIDTH - 1;  // the last cell would scroll the screen
constexpr int PAGE_NUMBER_COLUMN = 73;
constexpr int PAGE_NUMBER_INSET = 4;

std::string blanks(int count) { return std::string(static_cast<size_t>(std::max(count, 0)), ' '); }

int statusEntry(const ViewerState& viewer) {
  if (viewer.viewPageCount == 1) return STATUS_ONE_PAGE;
  if (viewer.viewPageCount > 1 && viewer.page == 1) return STATUS_FIRST_PAGE;
  if (viewer.viewPageCount > 1 && viewer.page == viewer.viewPageCount) return STATUS_LAST_PAGE;
  return STATUS_MIDDLE_PAGE;
}

}  // namespace

ShownLines showNextLines(ViewerState& viewer) {
  const ViewerColours& colours = viewer.run.state.viewerColours;
  ScreenLayer& layer = viewer.run.screen;
  ShownLines lines;
  layer.setColours(colours.textFore, colours.textBack);
  for (int row = 1; row <= static_cast<int>(PAGE_LINES); ++row) {
    std::string& line = lines[static_cast<size_t>(row - 1)];
    // At the end of the text this leaves line empty, so the remaining rows are overwritten with
    // blanks. The caller gets the line as read, while the screen gets a copy cut or padded to 80
    // characters.
    viewer.file.readLine(line);
    std::string shown = line.substr(0, ROW_WIDTH);
    shown.resize(ROW_WIDTH, ' ');
    layer.writeAt(1, row, shown);
  }
  return lines;
}

void setStatusColours(ViewerState& viewer) {
  const ViewerColours& colours = viewer.run.state.viewerColours;
  viewer.run.screen.setColours(colours.statusFore, colours.statusBack);
}

void blankStatusRow(ViewerState& viewer) {
  setStatusColours(viewer);
  viewer.run.screen.writeAt(1, STATUS_ROW, blanks(STATUS_WIDTH));
}

void writeCentredStatus(ViewerState& viewer, std::string_view text) {
  // A 20-character text gives a gap of 29: 25 blanks go before it and 33 after, which puts it 4
  // columns left of centre.
  const int gap = (STATUS_WIDTH - static_cast<int>(text.size())) / 2;
  setStatusColours(viewer);
  viewer.run.screen.writeAt(
      1, STATUS_ROW, blanks(gap - PAGE_NUMBER_INSET) + std::string(text) + blanks(gap) + blanks(PAGE_NUMBER_INSET));
}

void writeStatusPrompt(ViewerState& viewer, std::string_view text) {
  blankStatusRow(viewer);
  viewer.run.screen.writeAt(1, STATUS_ROW, std::string(text) + ' ');
}

// The numbers stand at column 73; page numbers too long to end by column 80 start further
// left, so that they never run past the last cell and scroll the screen.
void writePageStatus(ViewerState& viewer) {
  // This goes first: its trailing blanks can wipe out the numbers, and it sets the colours they
  // are written in.
  writeCentredStatus(viewer, viewer.run.reader.messageText(statusEntry(viewer)));
  std::string numbers = std::to_string(viewer.page) + "/" + std::to_string(viewer.viewPageCount);
  if (viewer.page < 10 || viewer.viewPageCount < 10) numbers += ' ';
  // The 9 characters of "1000/1200" give column 72 and end exactly at column 80.
  const int column = std::min(PAGE_NUMBER_COLUMN, ROW_WIDTH + 1 - static_cast<int>(numbers.size()));
  viewer.run.screen.writeAt(column, STATUS_ROW, numbers);
}

}  // namespace install
