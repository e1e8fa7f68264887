#include "manjoin/output_placement.h"

namespace manjoin {

using platform::DosError;

std::string temporaryOutputName(const TargetPaths& target) {
  const std::string name = "ZORTASW.$$$";
  return target.atRoot() ? target.drivePrefix + name : target.targetDir() + "\\" + name;
}

Placement putInPlace(platform::Dos& dos, std::string_view temporary, std::string_view target) {
  Placement placement;
  const DosError removed = dos.remove(target);
  if (removed == DosError::None) {
    placement.oldRemoved = true;
  } else if (removed != DosError::FileNotFound) {
    placement.error = removed;
    return placement;
  }
  placement.error = dos.rename(temporary, target);
  return placement;
}

}  // namespace manjoin
