#pragma once
// The copy block (COPY_BEGIN ... COPY_END): the destination directory, made level by level,
// the install disk's label check, copies of single files and wildcard patterns, and packed
// install files handed to their extraction.

#include "install/install_run.h"

namespace install {

// Runs the members after COPY_BEGIN and leaves the program counter on COPY_END.
void runCopyBlock(InstallRun& run);

}  // namespace install
