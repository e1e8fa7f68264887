/*
 * Picks the floppy letter out of a path and makes it active before a copy touches that drive.
 */
#include "install/files/floppy_letter.h"

namespace install {
namespace {

constexpr int DRIVE_A = 1;
constexpr int DRIVE_B = 2;

}  // namespace

std::optional<int> floppyLetterOf(std::string_view path) {
  if (path.find("A:\\") != std::string_view::npos) return DRIVE_A;
  if (path.find("B:\\") != std::string_view::npos) return DRIVE_B;
  return std::nullopt;
}

void activateFloppyLetter(platform::Dos& dos, std::optional<int> letter) {
  if (!letter) return;
  // A failed query or a 0 answer leaves the drive mapping alone.
  const platform::DosResult<uint8_t> shared = dos.logicalDriveMap(DRIVE_A);
  if (shared && *shared != 0) dos.setLogicalDrive(*letter);
}

}  // namespace install
