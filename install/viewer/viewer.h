#pragma once
// The text file viewer of the VIEW_FILE step: 24 lines a page with a status line, paging,
// a search that highlights what it finds, and printing the whole file to a printer or
// serial port.

#include <string_view>

#include "install/install_run.h"

namespace install {

// Returns when the user leaves with Escape, or when the file cannot be opened and the
// user has answered its panel.
void viewTextFile(InstallRun& run, std::string_view fileName);

}  // namespace install
