#pragma once
// Where a copy block shows the name of the file it is working on (SHOW_NAME_AT).

#include <string_view>

#include "install/screen/screen_layer.h"

namespace install {

struct NameDisplay {
  int column = 0;  // 0 in either turns the showing of names off
  int row = 0;
  int fore = 7;
  int back = 1;
};

// Twelve blanks over the last name, then the name, as much of it as fits in twelve.
void showName(ScreenLayer& layer, const NameDisplay& display, std::string_view name);

}  // namespace install
