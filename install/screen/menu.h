#pragma once
// The choice menu: up to ten items in a row or a column, one selected, moved with the
// arrows (and the letters that share their codes), chosen with Enter.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "install/screen/screen_layer.h"
#include "platform/keyboard.h"

namespace install {

inline constexpr size_t MAX_MENU_ITEMS = 10;

// The eleven layout bytes of MENU_BEGIN, in their order.
struct MenuLayout {
  int column = 1;
  int row = 1;
  int width = 1;
  int height = 1;
  int selectedFore = 0;
  int selectedFill = 0;
  int otherFore = 0;
  int otherFill = 0;
  int gap = 0;
  bool vertical = false;
  int selectedFrameColour = 16;  // above 15: the selected item has no frame
};

struct MenuItem {
  std::string label;
  std::string value;
  std::optional<int> target;  // the pc to call, if any
};

// The index of the chosen item; nothing when there are no items to choose from.
std::optional<size_t> runMenu(ScreenLayer& layer, platform::Keyboard& keyboard, const MenuLayout& layout,
                              std::span<const MenuItem> items);

}  // namespace install
