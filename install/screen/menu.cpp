#include "install/screen/menu.h"

#include <algorithm>
#include <array>
#include <vector>

namespace install {
namespace {

constexpr int NO_FRAME_ABOVE = 15;

// The codes that move the selection. The letters H, P, K and M share them with the arrows'
// scan codes and so move it too: deliberate, as a key is read one code at a time; a
// script's menu relies on no letter, and the menu tests hold the letters to it.
struct MoveCodes {
  bool vertical;
  uint8_t previous;
  uint8_t next;
};

constexpr std::array MOVE_CODES = {
    MoveCodes{true, platform::scan::UP, platform::scan::DOWN},
    MoveCodes{false, platform::scan::LEFT, platform::scan::RIGHT},
};

int moveOf(bool vertical, uint8_t code) {
  for (const auto& row : MOVE_CODES) {
    if (row.vertical != vertical) continue;
    if (code == row.previous) return -1;
    if (code == row.next) return 1;
  }
  return 0;
}

// A key as one code: an extended key is read again for its scan code.
uint8_t readCode(platform::Keyboard& keyboard) {
  const uint8_t code = keyboard.readCharacter();
  return code == 0 ? keyboard.readCharacter() : code;
}

class Menu {
 public:
  Menu(ScreenLayer& layer, const MenuLayout& layout, std::span<const MenuItem> items)
      : layer_(layer), layout_(layout), items_(items) {
    for (size_t i = 0; i < items_.size(); ++i) windows_.push_back(itemWindow(i));
  }

  void open() {
    for (size_t i = 0; i < items_.size(); ++i) {
      layer_.openWindow(windows_[i]);
      writeLabel(i, layout_.otherFore, layout_.otherFill);
    }
    select(0);
  }

  void moveBy(int step) {
    const int last = static_cast<int>(items_.size()) - 1;
    const size_t next = static_cast<size_t>(std::clamp(static_cast<int>(selected_) + step, 0, last));
    if (next == selected_) return;
    redraw(selected_, false);
    select(next);
  }

  // The selected item was opened last; closing it first, then the others backwards, puts
  // back every cell even where its frame lies over a neighbour.
  void close() {
    layer_.closeWindow(windows_[selected_]);
    for (size_t i = windows_.size(); i-- > 0;) {
      if (i != selected_) layer_.closeWindow(windows_[i]);
    }
  }

  size_t selected() const { return selected_; }

 private:
  WindowRecord itemWindow(size_t index) const {
    const int offset = static_cast<int>(index);
    WindowRecord window;
    window.column = layout_.column + (layout_.vertical ? 0 : offset * (layout_.width + layout_.gap));
    window.row = layout_.row + (layout_.vertical ? offset * (layout_.height + layout_.gap) : 0);
    window.width = layout_.width;
    window.height = layout_.height;
    window.fillColour = layout_.otherFill;
    return window;
  }

  void select(size_t index) {
    selected_ = index;
    redraw(index, true);
  }

  void redraw(size_t index, bool selected) {
    WindowRecord& window = windows_[index];
    layer_.closeWindow(window);
    window.fillColour = selected ? layout_.selectedFill : layout_.otherFill;
    window.frame = selected && layout_.selectedFrameColour <= NO_FRAME_ABOVE;
    window.frameColour = layout_.selectedFrameColour;
    layer_.openWindow(window);
    writeLabel(index, selected ? layout_.selectedFore : layout_.otherFore, window.fillColour);
  }

  void writeLabel(size_t index, int fore, int fill) {
    const WindowRecord& window = windows_[index];
    layer_.setColours(fore, fill);
    layer_.writeAt(window.column, window.row + window.height / 2, items_[index].label);
  }

  ScreenLayer& layer_;
  const MenuLayout& layout_;
  std::span<const MenuItem> items_;
  std::vector<WindowRecord> windows_;
  size_t selected_ = 0;
};

}  // namespace

std::optional<size_t> runMenu(ScreenLayer& layer, platform::Keyboard& keyboard, const MenuLayout& layout,
                              std::span<const MenuItem> items) {
  items = items.first(std::min(items.size(), MAX_MENU_ITEMS));
  if (items.empty()) return std::nullopt;
  Menu menu(layer, layout, items);
  menu.open();
  for (uint8_t code = readCode(keyboard); code != platform::key::ENTER; code = readCode(keyboard)) {
    menu.moveBy(moveOf(layout.vertical, code));
  }
  menu.close();
  return menu.selected();
}

}  // namespace install
