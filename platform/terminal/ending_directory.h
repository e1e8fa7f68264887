#pragma once
// On the PC a program that changed directory left DOS there for whatever came next; a
// program on this host cannot change its shell's directory. A program that asks for it
// ends by naming the host directory it left DOS in, as a cd command on a line of its own,
// so that the path is neither broken by the terminal in mid-word nor hard to copy.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace platform {

// "INSTALL left C:\ZORTA330 as the current directory; on this host:\n  cd /home/ann/C/ZORTA330",
// two lines, or none when DOS is where the program started (`startDirectory`, a host path).
std::optional<std::string> endingDirectoryLine(std::string_view programName, const Dos& dos,
                                               const std::string& startDirectory);

// A path as a POSIX shell reads it back: as it stands when it is made of safe characters
// only, otherwise in single quotes.
std::string shellQuoted(std::string_view path);

}  // namespace platform
