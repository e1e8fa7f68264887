/*
 * Probes a path by opening it; any open error, not just a missing file, gives false.
 */
#include "install/files/file_presence.h"

namespace install {

bool canBeRead(platform::Dos& dos, std::string_view path) {
  const platform::DosResult<platform::FileHandle> opened = dos.open(path, platform::OpenMode::Read);
  if (!opened) return false;
  dos.close(*opened);
  return true;
}

}  // namespace install
