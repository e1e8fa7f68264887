#pragma once
// Running child programs on the host. A program file that carries the DOS name of one of
// our own programs runs our binary of that name; COMMAND.COM, wherever it is asked for,
// is the host's shell; any other file runs when the host can execute it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/exec.h"
#include "platform/host/host_config.h"
#include "platform/host/host_wait.h"

namespace platform {

// Run around every child, so the terminal can hand itself over and take itself back.
struct ExecHooks {
  std::function<void()> beforeChild;
  std::function<void()> afterChild;
};

class HostExec : public Exec {
 public:
  // `ownDirectories` hold our binaries, searched in turn (see ownProgramDirectories);
  // PATH in `childEnvironment` is searched after them. The wait for a child keeps `watch`
  // (when given): a wait it ends, ends the child first (see runChild).
  HostExec(Dos& dos, Environment childEnvironment, std::vector<std::string> ownDirectories, ExecHooks hooks = {},
           WaitWatch* watch = nullptr);

  ExecResult run(std::string_view program, std::string_view commandTail) override;

 private:
  std::optional<std::string> ownBinary(std::string_view dosPath) const;
  ExecResult start(std::string binary, std::vector<std::string> arguments);

  Dos& dos_;
  Environment childEnvironment_;
  std::vector<std::string> ownDirectories_;
  ExecHooks hooks_;
  WaitWatch* watch_;
};

// The host binary that stands for a DOS program name ("LPTPICK.EXE" -> "lptpick"), any
// case, with or without a path in front.
std::optional<std::string_view> ownBinaryName(std::string_view dosPath);

// The command tail as argument words: split at blanks and tabs, CP437 to UTF-8.
std::vector<std::string> commandTailWords(std::string_view commandTail);

// The directory of the running binary, or empty when the host cannot say.
std::string runningBinaryDirectory();

// Where our programs are looked for by their DOS names: beside the running binary, then
// where the build installs them (which a program run from a build tree needs).
std::vector<std::string> ownProgramDirectories();

}  // namespace platform
