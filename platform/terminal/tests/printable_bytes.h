#pragma once
// Terminal bytes as a test failure shows them: Esc as \e, other controls and bytes beyond
// ASCII in hex.

#include <string>
#include <string_view>

namespace platform {

std::string printableBytes(std::string_view bytes);

}  // namespace platform
