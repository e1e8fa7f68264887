/*
 * Keeps the log's file handle in run.log.file; logging is on exactly while that is set, so a
 * failed create simply leaves it off.
 */
#include "install/files/action_log.h"

#include <string>

#include "install/install_run.h"

namespace install {

void openLog(InstallRun& run, std::string_view path) {
  closeLog(run);
  const platform::DosResult<platform::FileHandle> created = run.machine.dos.create(path);
  if (created) run.log.file = *created;
}

void logLine(InstallRun& run, std::string_view text) {
  if (!run.log.file) return;
  const std::string bytes = std::string(text) + "\r\n";
  const platform::DosResult<size_t> written = run.machine.dos.write(*run.log.file, bytes);
  // DOS reports a full disk as a short count, not an error, so the count is checked too.
  if (!written || *written != bytes.size()) closeLog(run);
}

void closeLog(InstallRun& run) {
  if (!run.log.file) return;
  run.machine.dos.close(*run.log.file);
  run.log.file.reset();
}

bool logOn(const InstallRun& run) { return run.log.file.has_value(); }

}  // namespace install
