#include "platform/host/child_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>

#include "platform/host/child_wait.h"
#include "platform/host/spawn_signals.h"

namespace platform {
namespace {

struct SpawnError {
  int error;
  DosError dosError;
};

constexpr std::array SPAWN_ERRORS = {
    SpawnError{ENOENT, DosError::FileNotFound},      SpawnError{ENOTDIR, DosError::PathNotFound},
    SpawnError{EACCES, DosError::AccessDenied},      SpawnError{EPERM, DosError::AccessDenied},
    SpawnError{ENOEXEC, DosError::InvalidFormat},    SpawnError{ENOMEM, DosError::InsufficientMemory},
    SpawnError{E2BIG, DosError::InsufficientMemory}, SpawnError{EMFILE, DosError::TooManyOpenFiles},
};

int spawnChild(const ChildLaunch& launch, pid_t& pid) {
  // argv[0] is the program's own path; the caller's arguments follow it.
  std::vector<std::string> arguments = {launch.program};
  arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<std::string> entries = environmentEntries(launch.environment);
  // The vectors of char* own no text, so `arguments` and `entries` must outlive the posix_spawn
  // call.
  std::vector<char*> argv = nullTerminated(arguments);
  std::vector<char*> envp = nullTerminated(entries);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With no directory given, the child starts in the parent's.
  if (!launch.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.directory.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The parent ignores SIGINT and SIGQUIT at this point, and an ignored signal stays ignored
  // through exec, so the child's signals are set here.
  setDefaultSignals(attributes);
  // posix_spawn returns the error number itself and does not report it through errno. `pid` is of
  // use only when it returns 0.
  const int error = posix_spawn(&pid, launch.program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// An exit code of 3 gives 0x0003; a child ended by SIGKILL gives 0x0100, whichever signal it was.
uint16_t exitWord(int status) {
  if (WIFEXITED(status)) return static_cast<uint16_t>(WEXITSTATUS(status) & 0xFF);
  return 0x0100;
}

}  // namespace

DosError dosErrorForSpawn(int error) {
  for (const auto& entry : SPAWN_ERRORS) {
    if (entry.error == error) return entry.dosError;
  }
  return DosError::GeneralFailure;
}

ExecResult runChild(const ChildLaunch& launch, WaitWatch* watch) {
  pid_t pid = -1;
  if (const int error = spawnChild(launch, pid); error != 0) return ExecResult{dosErrorForSpawn(error), 0};
  std::optional<int> status;
  try {
    status = waitForChild(pid, watch);
  } catch (...) {
    endChild(pid);
    throw;
  }
  if (!status) return ExecResult{DosError::GeneralFailure, 0};
  return ExecResult{DosError::None, exitWord(*status)};
}

std::vector<std::string> environmentEntries(const Environment& environment) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace platform
