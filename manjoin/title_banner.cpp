/*
 * Draws the opening screen from the top row down, then leaves the normal colours selected for
 * whatever is printed next.
 */
#include "manjoin/title_banner.h"

#include <string>

#include "console/frame.h"

namespace manjoin {

void showTitleBanner(console::Console& console) {
  const auto& colours = console.colours;
  const std::string blankRow(platform::SCREEN_COLUMNS, ' ');
  // The row is blanked first because the centred title does not fill it.
  console::writeAt(console, 1, 1, blankRow, colours.normalFore, colours.normalBack);
  console::printCentred(console, 1, 40, "\xAF MANJOIN v3 \xC4\xC4 ZORTA On-Disk Manual Consolidation \xAE");
  console::paintBackdrop(console, console::BackdropMode::Middle);
  console::writeAt(console, platform::SCREEN_ROWS, 1, blankRow, colours.normalFore, colours.barColour);
  console.selectNormalColours();
}

}  // namespace manjoin
