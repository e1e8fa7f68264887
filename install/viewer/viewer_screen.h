#pragma once
// What the viewer's parts share for one call: the file, where the user stands in it, and
// the drawing of text rows and of the status row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "install/install_run.h"
#include "install/viewer/viewed_file.h"

namespace install {

// The viewer's lines in the script's message table.
inline constexpr int STATUS_ONE_PAGE = 0;
inline constexpr int STATUS_FIRST_PAGE = 1;
inline constexpr int STATUS_LAST_PAGE = 2;
inline constexpr int STATUS_MIDDLE_PAGE = 3;
inline constexpr int PORT_QUESTION = 4;
inline constexpr int SEARCH_PROMPT = 5;
inline constexpr int SEARCH_PAUSE = 6;

struct ViewerState {
  explicit ViewerState(InstallRun& run) : run(run), file(run.machine.dos) {}

  InstallRun& run;
  ViewedFile file;
  uint32_t viewPageCount = 0;
  uint32_t page = 1;
  uint32_t firstLine = 0;  // lines before the first one shown
};

// Rows 1 to 24 from where the file stands, blank after its end; the lines shown, as read.
using ShownLines = std::array<std::string, PAGE_LINES>;
ShownLines showNextLines(ViewerState& viewer);

void setStatusColours(ViewerState& viewer);
// 79 blanks at the start of row 25 in the status colours.
void blankStatusRow(ViewerState& viewer);
// A text on row 25 in the status colours, centred as the page status is.
void writeCentredStatus(ViewerState& viewer, std::string_view text);
// 79 blanks, then the text and one blank at column 1 of row 25, in the status colours.
void writeStatusPrompt(ViewerState& viewer, std::string_view text);

// The text and its page numbers for the page shown.
void writePageStatus(ViewerState& viewer);

// The search and the printout, each leaving the page to be shown again.
void searchText(ViewerState& viewer);
void printFile(ViewerState& viewer);

}  // namespace install
