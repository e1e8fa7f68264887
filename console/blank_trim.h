#pragma once
// Blanks, and only blanks (not tabs), cut from both ends of a text: how the tools trim a
// driver name, a typed answer or a number.

#include <string_view>

namespace console {

std::string_view trimBlanks(std::string_view text);

}  // namespace console
