#pragma once
// The copy block (COPY_BEGIN ... COPY_END): the destination directory, made level by level,
// the install disk's label check, copies of single files and wildcard patterns, and packed
// install files handed to their extraction.

#include <cstdint>
#include <string>

#include "install/files/name_display.h"
#include "install/install_run.h"

namespace install {

// Extracts a packed install file into a directory; 0 or the panel code of what failed.
// The packed layer above this one supplies it.
using ExtractArchive = uint16_t (*)(InstallRun& run, const std::string& archive, const std::string& destinationDir,
                                    const NameDisplay& display, bool askOverwrite);

// Runs the members after COPY_BEGIN and leaves the program counter on COPY_END; its
// EXTRACT_ARCHIVE members go to `extract`.
void runCopyBlock(InstallRun& run, ExtractArchive extract);

}  // namespace install
