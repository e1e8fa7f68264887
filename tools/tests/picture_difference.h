#pragma once
// Where two pictures differ, told the way a failing test should tell it.

#include <optional>
#include <string>

#include "tools/screen_picture/picture.h"

namespace tools {

// Nothing when they are the same; else their sizes, or how many pixels differ and the
// first of them with both colours.
std::optional<std::string> pictureDifference(const Picture& expected, const Picture& actual);

}  // namespace tools
