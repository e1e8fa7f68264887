#pragma once
// The in-place editor for one short text field, with its help panel on F1.

#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

// Edits `width` characters starting one column after `label`, which is written at
// (`row`, `column`). Returns only on Enter, with the text less its trailing blanks, or on
// Esc, with `result` holding character 27 alone. The field stays on the screen in black on
// light grey and the cursor stays visible at the edit position.
void editField(Console& console, std::string_view label, std::string& result, int column, int row, int width,
               std::string_view defaultText);

}  // namespace console
