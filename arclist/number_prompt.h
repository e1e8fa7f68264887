#pragma once
// The line editing of the table-number prompt, as the run-time's INPUT gave it: typed
// characters echo at the cursor in the current colours with the cursor shown, Backspace
// takes back the last one, Esc clears the line, Enter ends it. Other control and extended
// keys are ignored; a character that would go past `lastColumn` sounds the alert tone.
// Blanks at either end of the text are dropped.

#include <string>

#include "console/console.h"

namespace arclist {

std::string readTypedLine(console::Console& console, int lastColumn);

}  // namespace arclist
