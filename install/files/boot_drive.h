#pragma once
// The boot drive, as INSTALL finds it: from where COMSPEC says the command interpreter is.

#include <string>

#include "platform/dos.h"

namespace install {

// "C:\" unless COMSPEC names another drive root ("D:\"); the last letter in A-Z order that
// COMSPEC names wins.
std::string findBootDrive(const platform::Dos& dos);

}  // namespace install
