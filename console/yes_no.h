#pragma once
// The one yes/no question of the console tools, with its F1 help panel.

#include <string_view>

#include "console/console.h"
#include "console/flag.h"

namespace console {

// Writes question + " ([Y] or N)" at the cursor and waits for Y, N or Enter (and Esc when
// allowEscape is set, which sets `escaped` to -1). Returns -1 for yes, 0 otherwise. With
// `echo` set the answer key is written after the prompt.
Flag askYesNo(Console& console, std::string_view question, Flag echo, Flag allowEscape, Flag& escaped);

}  // namespace console
