#pragma once
// Which key each terminal byte and escape sequence stands for.

#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

// An escape sequence after its Esc byte, with modifier parameters taken out ("[A" for both
// "\e[A" and "\e[1;5A", "[15~" for "\e[15;2~", "OP", "[[A"). Nothing for sequences that no
// PC key stands for.
std::optional<KeyEvent> keyForSequence(std::string_view sequence);

// The key of one byte below 128 that is not the start of a sequence.
KeyEvent keyForByte(unsigned char byte);

}  // namespace platform
