#pragma once
// INSTALL's action log: a text file the script names (OPEN_LOG), into which the file steps
// write one line for each change they make. A write that fails turns logging off for the
// rest of the run; nothing else of the installation depends on the log.

#include <optional>
#include <string_view>

#include "platform/dos.h"

namespace install {

struct InstallRun;

class ActionLog {
 public:
  // Creates the file, emptying an old one; logging is on when that worked. A log already
  // open is closed first.
  void open(platform::Dos& dos, std::string_view path);
  // One line, with its line end, when logging is on.
  void line(platform::Dos& dos, std::string_view text);
  void close(platform::Dos& dos);
  bool on() const { return file_.has_value(); }

 private:
  std::optional<platform::FileHandle> file_;
};

// The run's log, as the file steps and the extraction of packed files write to it.
void logLine(InstallRun& run, std::string_view text);

}  // namespace install
