#pragma once
// Finding files by directory search: the console tools test a file's existence this
// way, never by opening it.

#include <string_view>

#include "platform/dos/dos.h"

namespace console {

// True when a directory search for exactly this name finds an ordinary file.
bool fileExists(platform::Dos& dos, std::string_view name);

}  // namespace console
