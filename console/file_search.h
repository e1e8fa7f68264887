#pragma once
// Finding files by directory search: the console tools test a file's existence this
// way, never by opening it.

#include <cstdint>
#include <string_view>

#include "platform/dos.h"

namespace console {

// True when a directory search for exactly this name finds an ordinary file.
bool fileExists(platform::Dos& dos, std::string_view name);

// The number of ordinary files matching a wildcard pattern.
int16_t countMatchingFiles(platform::Dos& dos, std::string_view pattern);

}  // namespace console
