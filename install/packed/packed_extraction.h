#pragma once
// The extraction of a packed install file's members into the destination directory, as a
// copy block's EXTRACT_ARCHIVE step asks for it.

#include <cstdint>
#include <string>

#include "install/files/name_display.h"
#include "install/install_run.h"

namespace install {

// Writes every member of the packed file at `archivePath` into `destinationDir` under its
// own name, showing each name as `display` says, asking before overwriting when `askOverwrite` is set, and
// logging each member once it is whole and in place. The result is 0 when every member was handled, otherwise
// the panel code of what failed, which the caller shows: a file error, 223 for a damaged
// packed file or a member name that is no DOS file name, or the decoder's set-up code. A
// member that fails is removed and the ones before it stay. A missing packed file and a
// fatal answer end the installation.
uint16_t extractArchive(InstallRun& run, const std::string& archivePath, const std::string& destinationDir,
                        const NameDisplay& display, bool askOverwrite);

}  // namespace install
