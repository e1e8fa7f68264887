#pragma once
// Paths as the file steps take them from a script's texts, before DOS sees them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace install {

std::string withoutBlanks(std::string_view text);

// Every pair of backslashes becomes one, from left to right ("C:\\\\ZORTA" gives
// "C:\\ZORTA"); a lone backslash stays.
std::string collapseDoubledBackslashes(std::string_view text);

// The drive letter a text names as a letter followed by `after` (":", ":\\"): of several,
// the last in A-Z order, wherever they stand.
std::optional<char> lastDriveNamed(std::string_view text, std::string_view after);

// The boot drive, from where COMSPEC says the command interpreter is: "C:\" unless COMSPEC
// names another drive root ("D:\"); the last letter in A-Z order that COMSPEC names
// wins.
std::string findBootDrive(const platform::Dos& dos);

}  // namespace install
