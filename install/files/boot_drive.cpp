/*
 * Takes the drive letter from COMSPEC through lastDriveNamed, or C when COMSPEC is unset or no
 * letter is found.
 */
#include "install/files/boot_drive.h"

#include "install/files/path_text.h"

namespace install {

std::string findBootDrive(const platform::Dos& dos) {
  const auto comspec = dos.environment("COMSPEC");
  const std::optional<char> letter = comspec ? lastDriveNamed(*comspec, ":\\") : std::nullopt;
  return std::string{letter.value_or('C'), ':', '\\'};
}

}  // namespace install
