/*
 * Turns a pair of script colours into one screen attribute, directly or through the monochrome
 * rules.
 */
#include "install/screen/colour_mapping.h"

#include "platform/screen.h"

namespace install {
namespace {

struct Colours {
  int fore;
  int back;
};

// Each rule overrides the ones before it.
Colours monochromeColours(int fore, int back) {
  Colours colours{0, 7};
  if (back == 0) colours = {7, 0};
  if (fore == 15) colours = {15, 0};
  // Has to come last: 15 on 15 meets the rule above too, and ends as 7 on 7.
  if (fore == back) colours = {7, 7};
  return colours;
}

}  // namespace

uint8_t mappedAttribute(bool colourMode, int fore, int back) {
  // Fore 20 on back 9 becomes 4 blinking on 1.
  if (colourMode) return platform::makeAttribute(fore & 15, back & 7, fore >= 16);
  const Colours colours = monochromeColours(fore, back);
  return platform::makeAttribute(colours.fore, colours.back);
}

}  // namespace install
