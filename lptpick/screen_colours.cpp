/*
 * Chooses between the given scheme and a built-in one by testing normalFore alone.
 */
#include "lptpick/screen_colours.h"

namespace lptpick {

console::ColourScheme screenColours(const console::ColourScheme& read) {
  if (read.normalFore != 0) return read;
  return console::ColourScheme{7, read.normalBack, 0, 15, 15, 7, 15, 7};
}

}  // namespace lptpick
