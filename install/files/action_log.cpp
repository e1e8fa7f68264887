#include "install/files/action_log.h"

#include <string>

#include "install/install_run.h"

namespace install {

void ActionLog::open(platform::Dos& dos, std::string_view path) {
  close(dos);
  const platform::DosResult<platform::FileHandle> created = dos.create(path);
  if (created) file_ = *created;
}

void ActionLog::line(platform::Dos& dos, std::string_view text) {
  if (!file_) return;
  const std::string bytes = std::string(text) + "\r\n";
  const platform::DosResult<size_t> written = dos.write(*file_, bytes);
  if (!written || *written != bytes.size()) close(dos);
}

void ActionLog::close(platform::Dos& dos) {
  if (!file_) return;
  dos.close(*file_);
  file_.reset();
}

void logLine(InstallRun& run, std::string_view text) { run.log.line(run.machine.dos, text); }

}  // namespace install
