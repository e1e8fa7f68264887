#pragma once
// A panel in the error colours for what the user must know before going on (a table that
// could not be renamed or read); it stays until a key is pressed and then gives the screen
// back as it was.

#include <string>
#include <vector>

#include "console/console.h"

namespace arclist {

void showNotice(console::Console& console, const std::string& title, const std::vector<std::string>& lines);

}  // namespace arclist
