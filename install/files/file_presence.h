#pragma once
// How INSTALL tells whether a file is there: by opening it for reading, never by a
// directory search.

#include <string_view>

#include "platform/dos.h"

namespace install {

// The file opens for reading (and is closed again).
bool canBeRead(platform::Dos& dos, std::string_view path);

}  // namespace install
