#pragma once
// MANJOIN's title screen: the title bar, the shaded backdrop and the empty bottom bar.

#include "console/console.h"

namespace manjoin {

void showTitleBanner(console::Console& console);

}  // namespace manjoin
