/*
 * Looks in COMSPEC for each drive root from A to Z, keeping the last one found, or C when there is
 * none.
 */
#include "install/boot_drive.h"

namespace install {

std::string findBootDrive(const platform::Dos& dos) {
  std::string bootDrive = "C:\\";
  const auto comspec = dos.environment("COMSPEC");
  if (!comspec) return bootDrive;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root{letter, ':', '\\'};
    if (comspec->find(root) != std::string::npos) bootDrive = root;
  }
  return bootDrive;
}

}  // namespace install
