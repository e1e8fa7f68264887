/*
 * Draws a box over the current screen, sized to its text, and blocks until a key arrives. The
 * given lines are limited in number and width before the box is measured, which keeps long lists
 * and long lines within the screen. The screen is saved before the frame is drawn and restored
 * after the key, so a caller need not redraw.
 */
#include "arclist/notice_panel.h"

#include <algorithm>

#include "console/frame.h"

namespace arclist {
namespace {

constexpr size_t MOST_LINES = 12;
constexpr size_t WIDEST_LINE = 70;
constexpr std::string_view CONTINUE_TEXT = "Press any key to continue.";

}  // namespace

void showNotice(console::Console& console, const std::string& title, const std::vector<std::string>& given) {
  std::vector<std::string> lines(given.begin(), given.begin() + static_cast<long>(std::min(given.size(), MOST_LINES)));
  // The last kept line gives way to the count and is therefore counted too: 15 given lines show 11
  // and then "... and 4 more."
  if (given.size() > MOST_LINES) lines.back() = "... and " + std::to_string(given.size() - MOST_LINES + 1) + " more.";
  lines.push_back("");
  lines.emplace_back(CONTINUE_TEXT);
  size_t width = title.size() + 8;
  for (auto& line : lines) {
    line = line.substr(0, WIDEST_LINE);
    width = std::max(width, line.size());
  }
  const int half = static_cast<int>(width + 4) / 2;
  // Centred on row 12: one given line makes three with the blank and the prompt, so top is 10 and
  // bottom 14.
  const int top = 12 - static_cast<int>(lines.size() + 1) / 2;
  const int bottom = top + static_cast<int>(lines.size()) + 1;
  const console::ColourScheme& colours = console.colours;
  console::saveScreen(console);
  console::drawFrame(console, console::Frame{.left = 40 - half,
                                             .right = 40 + half,
                                             .top = top,
                                             .bottom = bottom,
                                             .fore = colours.errorFore,
                                             .back = colours.errorBack,
                                             .title = title});
  console.selectColours(colours.errorFore, colours.errorBack);
  for (size_t i = 0; i < lines.size(); ++i) console::printCentred(console, top + 1 + static_cast<int>(i), 40, lines[i]);
  console::waitForKey(console.machine.keyboard);
  console.selectNormalColours();
  console::restoreScreen(console);
}

}  // namespace arclist
