#pragma once
// Putting an overlay's sectors into the image as one step: a whole new image is written
// beside the old one and renamed over it, so that whatever ends the process the image is
// either the old one or the new one, never a mixture.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dos/fat/overlay.h"
#include "platform/dos/fat/status.h"

namespace platform::fat {

// The points a commit passes, for tests that stop a process in the middle of one.
enum class CommitStage : uint8_t { Cloned, Applied, Synced, Renamed };
using CommitHook = std::function<void(CommitStage)>;

struct CommitTarget {
  std::string path;   // the image's own file, symbolic links already followed
  int sourceFd = -1;  // the image as it is now
  uint64_t volumeOffset = 0;
  uint32_t sectorBytes = 0;
};

struct CommitOutcome {
  Status status;
  int newImage = -1;  // the image as it is now, open for reading; the caller closes it
};

// On failure the temporary copy is removed and the image is untouched.
CommitOutcome commitOverlay(const CommitTarget& target, const Overlay& overlay, const CommitHook& hook);

}  // namespace platform::fat
