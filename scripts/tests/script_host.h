#pragma once
// A host for running the project's shell scripts as a user would: a directory of stand-in
// commands put first on PATH, each of which writes its command line to a log before doing
// what its test tells it to.

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/tests/command_run.h"
#include "platform/virtual/temp_directory.h"

namespace scripts::testing {

// `text` quoted for /bin/sh.
std::string shellQuoted(std::string_view text);

// A script of this source tree, by its path from the top.
std::string sourceScript(std::string_view path);

class ScriptHost {
 public:
  ScriptHost();

  // Stands in for `name`: logs "name ARGUMENTS", then runs the shell text `body`. Stand-ins
  // see $STUB_LOG and $STATE, a directory they may keep their state in.
  void stub(std::string_view name, std::string_view body) const;
  // Runs a shell command line with a clean environment holding only `environment` (NAME=value
  // entries) and PATH: the stand-ins alone, or the stand-ins before the test's own PATH.
  platform::CommandRun run(const std::string& command, const std::vector<std::string>& environment = {},
                           bool systemPath = true) const;
  // The stand-ins' log, one call a line, in the order they were made.
  std::vector<std::string> calls() const;
  // Host path of a name in the state directory.
  std::string state(std::string_view name) const { return directory_.file("state/" + std::string(name)); }
  const platform::TempDirectory& directory() const { return directory_; }

 private:
  platform::TempDirectory directory_;
};

}  // namespace scripts::testing
