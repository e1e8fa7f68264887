#include "install/files/disk_retry.h"

#include "install/files/file_errors.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

// The drive a DOS path names ("A:\SETUP"), or the current one.
int driveOf(const platform::Dos& dos, std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return platform::upperAscii(path[0]) - 'A';
  return dos.currentDrive();
}

}  // namespace

void changeDiskForRetry(InstallRun& run, uint16_t panelCode, std::string_view path) {
  if (panelCode != filePanelCode(platform::DosError::DriveNotReady)) return;
  run.machine.dos.changeDisk(driveOf(run.machine.dos, path), "");
}

}  // namespace install
