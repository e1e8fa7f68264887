#pragma once
// Where the two pick lists sit on the screen and what their rows show.

#include <cstdint>
#include <string>
#include <string_view>

namespace lptpick {

struct ListGeometry {
  int left = 0, right = 0, top = 0, bottom = 0;  // the window's border columns and rows
  int16_t pageCapacity = 0;                      // entries on a full page
  int firstEntryRow = 0;
  int entryColumn = 0;
  int hintRow = 0;
  int textWindowTop = 0, textWindowBottom = 0;
};

// The widest maker column whose window and shadow still fit on the screen (left border
// on column 2, the shadow on column 1).
inline constexpr int16_t MAX_MAKER_NAME_WIDTH = 71;

// `makerNameWidth` is the database's longest maker name plus 2; wider names are cut.
ListGeometry makerListGeometry(int16_t makerNameWidth);
ListGeometry modelListGeometry(int16_t modelCount);

// A blank, the name, blanks up to makerNameWidth + 2 characters in all.
std::string makerEntryText(std::string_view makerName, int16_t makerNameWidth);
// A blank, the model's display text, a blank.
std::string modelEntryText(std::string_view modelLine);
// The maker's name in capitals and " printers", cut where the window title would reach
// the window's top-right corner.
std::string modelListTitle(std::string_view makerName);

}  // namespace lptpick
