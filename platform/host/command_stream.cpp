#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/host/child_wait.h"
#include "platform/host/descriptor_output.h"
#include "platform/host/port_streams.h"
#include "platform/host/printer_errors.h"
#include "platform/host/spawn_signals.h"

extern char** environ;

namespace platform {
namespace {

// A print command's job starts only with the first byte worth printing. Programs test a
// printer by sending a blank and a backspace, which leave nothing on paper; handed to a
// spooler such as lp they would still be a job, and often a blank page, every time the
// program starts. Such bytes are held back until real output follows, and dropped if none does.
bool leavesNoMark(std::string_view bytes) {
  return bytes.find_first_not_of(" \b") == std::string_view::npos;
}

int spawnCommand(const std::string& command, int inputFd, pid_t& pid);

class CommandStream : public PortStream {
 public:
  CommandStream(std::string command, int timeoutMs) : command_(std::move(command)), timeoutMs_(timeoutMs) {}
  ~CommandStream() override { finish(); }
  CommandStream(const CommandStream&) = delete;
  CommandStream& operator=(const CommandStream&) = delete;

  PortWrite write(std::string_view bytes) override {
    if (pid_ < 0) {
      if (broken_) return PortWrite{0, PrinterCondition::DeviceFault};
      if (leavesNoMark(bytes)) {
        heldBack_ += bytes;
        return PortWrite{bytes.size(), PrinterCondition::Ready};
      }
      if (const PrinterCondition started = start(); started != PrinterCondition::Ready) return PortWrite{0, started};
    }
    if (fd_ < 0) return PortWrite{0, PrinterCondition::DeviceFault};
    while (!heldBack_.empty()) {
      const PortWrite earlier = writeToDescriptor(fd_, heldBack_, timeoutMs_);
      heldBack_.erase(0, earlier.accepted);
      if (earlier.condition != PrinterCondition::Ready) return PortWrite{0, earlier.condition};
    }
    return writeToDescriptor(fd_, bytes, timeoutMs_);
  }
  PrinterCondition close() override { return finish(); }

 private:
  PrinterCondition start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return conditionForErrno(errno);
    const int error = spawnCommand(command_, fds[0], pid_);
    ::close(fds[0]);
    if (error != 0) {
      ::close(fds[1]);
      pid_ = -1;
      return conditionForErrno(error);
    }
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    fd_ = fds[1];
    return PrinterCondition::Ready;
  }

  // The end of input tells the command to finish its job; one that will not is stopped.
  PrinterCondition finish() {
    heldBack_.clear();
    if (pid_ < 0) return PrinterCondition::Ready;
    if (fd_ >= 0) closeDescriptor(fd_);
    fd_ = -1;
    const auto status = waitForChild(pid_, timeoutMs_);
    if (!status) killChild(pid_);
    pid_ = -1;
    broken_ = true;
    if (!status) return PrinterCondition::Timeout;
    const bool succeeded = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    return succeeded ? PrinterCondition::Ready : PrinterCondition::DeviceFault;
  }

  std::string command_;
  int timeoutMs_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool broken_ = false;  // the job has ended; the stream takes nothing more
  std::string heldBack_;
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
  return PortOpen{std::make_unique<CommandStream>(command, timeoutMs), PrinterCondition::Ready};
}

}  // namespace platform
