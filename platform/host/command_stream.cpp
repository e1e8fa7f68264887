#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/child_wait.h"
#include "platform/host/descriptor_output.h"
#include "platform/host/port_streams.h"
#include "platform/host/printer_errors.h"
#include "platform/host/spawn_signals.h"

extern char** environ;

namespace platform {
namespace {

class CommandStream : public PortStream {
 public:
  CommandStream(pid_t pid, int fd, int timeoutMs) : pid_(pid), fd_(fd), timeoutMs_(timeoutMs) {}
  ~CommandStream() override { finish(); }
  CommandStream(const CommandStream&) = delete;
  CommandStream& operator=(const CommandStream&) = delete;

  PortWrite write(std::string_view bytes) override {
    if (fd_ < 0) return PortWrite{0, PrinterCondition::DeviceFault};
    return writeToDescriptor(fd_, bytes, timeoutMs_);
  }
  PrinterCondition close() override { return finish(); }

 private:
  // The end of input tells the command to finish its job; one that will not is stopped.
  PrinterCondition finish() {
    if (pid_ < 0) return PrinterCondition::Ready;
    if (fd_ >= 0) closeDescriptor(fd_);
    fd_ = -1;
    const auto status = waitForChild(pid_, timeoutMs_);
    if (!status) killChild(pid_);
    pid_ = -1;
    if (!status) return PrinterCondition::Timeout;
    const bool succeeded = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    return succeeded ? PrinterCondition::Ready : PrinterCondition::DeviceFault;
  }

  pid_t pid_;
  int fd_;
  int timeoutMs_;
};

// The command's own output goes to /dev/null: print commands report on
// standard output ("request id is ..."), which would land on the program's screen.
int spawnCommand(const std::string& command, int inputFd, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  setDefaultSignals(attributes);
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  const int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

}  // namespace

PortOpen openCommandTarget(const std::string& command, int timeoutMs) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return PortOpen{nullptr, conditionForErrno(errno)};
  pid_t pid = -1;
  const int error = spawnCommand(command, fds[0], pid);
  ::close(fds[0]);
  if (error != 0) {
    ::close(fds[1]);
    return PortOpen{nullptr, conditionForErrno(error)};
  }
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  return PortOpen{std::make_unique<CommandStream>(pid, fds[1], timeoutMs), PrinterCondition::Ready};
}

}  // namespace platform
