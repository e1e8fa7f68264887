#pragma once
// The run-time library's trim of a text, as the tools use it on a driver name, a typed
// answer or a number.

#include <string_view>

namespace console {

// Blanks, and only blanks (not tabs), cut from both ends of `text`.
std::string_view trimBlanks(std::string_view text);

}  // namespace console
