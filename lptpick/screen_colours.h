#pragma once
// The colours LPTPICK draws with: a settings block whose normalFore is 0 sets no colours,
// and LPTPICK then uses its own, keeping the block's normalBack.

#include "console/colour_scheme.h"

namespace lptpick {

console::ColourScheme screenColours(const console::ColourScheme& read);

}  // namespace lptpick
