/*
 * Paints a file name into a fixed twelve-column field of the screen layer.
 */
#include "install/files/name_display.h"

#include <string>

namespace install {
namespace {

constexpr size_t NAME_WIDTH = 12;

}  // namespace

void showName(ScreenLayer& layer, const NameDisplay& display, std::string_view name) {
  if (display.column == 0 || display.row == 0) return;
  layer.setColours(display.fore, display.back);
  // Without the blanks, "A.TXT" written over "SETUP.EXE" would leave ".EXE" behind it.
  layer.writeAt(display.column, display.row, std::string(NAME_WIDTH, ' '));
  layer.writeAt(display.column, display.row, name.substr(0, NAME_WIDTH));
}

}  // namespace install
