// Packed install files are not unpacked yet: the step says so and the installation goes
// on, as for the other steps this engine does not carry out.
#include "install/packed_extraction.h"

#include "install/panels.h"

namespace install {

uint16_t extractArchive(InstallRun& run, const std::string& archivePath, const std::string& /*destinationDir*/,
                        int /*showColumn*/, int /*showRow*/, int /*showFore*/, int /*showBack*/,
                        bool /*askOverwrite*/) {
  showEngineNotice(run, "Packed file passed over",
                   {"This INSTALL does not unpack packed install files yet, so the",
                    "files packed in " + archivePath.substr(0, 40),
                    "are not installed. The installation goes on without them."},
                   "Press any key to continue");
  return 0;
}

}  // namespace install
