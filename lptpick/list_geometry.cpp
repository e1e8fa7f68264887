/*
 * Works out the window, rows and texts of the two pick lists from the name width or the model
 * count alone; nothing here draws or keeps state. The maker window grows sideways around column 40
 * at a fixed height, while the model window has fixed columns and grows in height until a page is
 * full. The text functions pad or cut to the same limits, so entries and titles stay inside the
 * borders.
 */
#include "lptpick/list_geometry.h"

#include <algorithm>

#include "lptpick/printer_database.h"
#include "platform/dos/dos_names.h"

namespace lptpick {
namespace {

constexpr int MAKER_PAGE = 16;
constexpr int MODEL_PAGE = 14;
constexpr int MODEL_LEFT = 10;
constexpr int MODEL_RIGHT = 70;
constexpr int MODEL_ENTRY_COLUMN = 12;
// A frame title of n characters reaches column left + n + 9.
constexpr int TITLE_FRAME_EXTRA = 9;

// The lower bound of 2 keeps `width - 2` in makerEntryText from going negative and turning into a
// huge size_t.
int16_t shownMakerWidth(int16_t makerNameWidth) { return std::clamp<int16_t>(makerNameWidth, 2, MAX_MAKER_NAME_WIDTH); }

}  // namespace

ListGeometry makerListGeometry(int16_t makerNameWidth) {
  // A width of 20 gives half 10, borders at columns 27 and 53, and entries of 22 characters in
  // columns 29 to 50.
  const int half = shownMakerWidth(makerNameWidth) / 2;
  ListGeometry geometry;
  geometry.left = 37 - half;
  geometry.right = 43 + half;
  geometry.top = 3;
  geometry.bottom = 20;
  geometry.pageCapacity = MAKER_PAGE;
  geometry.firstEntryRow = geometry.top + 1;
  geometry.entryColumn = geometry.left + 2;
  geometry.hintRow = 22;
  geometry.textWindowTop = 4;
  geometry.textWindowBottom = 19;
  return geometry;
}

ListGeometry modelListGeometry(int16_t modelCount) {
  const int n = std::max<int>(modelCount, 0);
  ListGeometry geometry;
  geometry.left = MODEL_LEFT;
  geometry.right = MODEL_RIGHT;
  if (n >= MODEL_PAGE + 1) {
    geometry.top = 3;
    geometry.bottom = 20;
    geometry.pageCapacity = MODEL_PAGE;
  } else {
    // Five models give top 9, entries on rows 12 to 16, bottom 17 and the hint on row 19.
    geometry.top = 11 - n / 2;
    geometry.bottom = geometry.top + n + 3;
    geometry.pageCapacity = static_cast<int16_t>(n);
  }
  geometry.firstEntryRow = geometry.top + 3;
  geometry.entryColumn = MODEL_ENTRY_COLUMN;
  geometry.hintRow = geometry.bottom + 2;
  geometry.textWindowTop = geometry.top + 3;
  geometry.textWindowBottom = geometry.top + 4 + geometry.pageCapacity;
  return geometry;
}

std::string makerEntryText(std::string_view makerName, int16_t makerNameWidth) {
  const int16_t width = shownMakerWidth(makerNameWidth);
  std::string text = " ";
  text += makerName.substr(0, static_cast<size_t>(width - 2));
  // The name was cut to width - 2 characters, so this resize only ever adds blanks.
  text.resize(static_cast<size_t>(width + 2), ' ');
  return text;
}

std::string modelEntryText(std::string_view modelLine) {
  std::string text = " ";
  text += modelDisplayText(modelLine);
  text += ' ';
  return text;
}

std::string modelListTitle(std::string_view makerName) {
  std::string title = platform::upperAscii(makerName) + " printers";
  // The title ends left of the window's top-right corner, so the frame stays whole.
  const auto room = static_cast<size_t>(MODEL_RIGHT - 1 - MODEL_LEFT - TITLE_FRAME_EXTRA);
  // Room is 50 characters, so the longest title reaches column 10 + 50 + 9 = 69, one short of the
  // border.
  if (title.size() > room) title.resize(room);
  return title;
}

}  // namespace lptpick
