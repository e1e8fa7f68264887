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

int spawnCommand(const std::string& command, int inputFd, pid_t& pid);

// A print job: everything the port has taken, printed when the command it is fed to has
// taken it all and ended well. A run of the command that did not (it exited with an error
// or did not end in time) is over; a retry starts the command again and hands it the job
// from its first byte, so that a job is printed whole or not at all. Until then the
// stream holds the job.
class CommandStream : public PortStream {
 public:
  CommandStream(std::string command, PortWaits waits) : command_(std::move(command)), waits_(std::move(waits)) {}
  // Abandoned: the command is stopped before the end of its input could let it print.
  ~CommandStream() override { stop(); }
  CommandStream(const CommandStream&) = delete;
  CommandStream& operator=(const CommandStream&) = delete;

  PortWrite write(std::string_view bytes) override {
    if (const PrinterCondition ready = running(); ready != PrinterCondition::Ready) return PortWrite{0, ready};
    const PortWrite written = writeToDescriptor(fd_, bytes, waits_);
    job_.append(bytes.substr(0, written.accepted));
    fed_ = job_.size();
    if (written.condition != PrinterCondition::Ready) stop();
    return written;
  }

  PrinterCondition close() override {
    if (job_.empty() && pid_ < 0) return PrinterCondition::Ready;  // nothing to print, so no job
    if (const PrinterCondition ready = running(); ready != PrinterCondition::Ready) return ready;
    const PrinterCondition finished = finish();
    if (finished == PrinterCondition::Ready) job_.clear();
    return finished;
  }

  bool holdsJob() const override { return !job_.empty(); }

 private:
  // A run of the command that has had all of the job so far.
  PrinterCondition running() {
    if (pid_ < 0) {
      if (const PrinterCondition started = start(); started != PrinterCondition::Ready) return started;
    }
    const PortWrite fed = writeToDescriptor(fd_, std::string_view(job_).substr(fed_), waits_);
    fed_ += fed.accepted;
    // A run that will not take its job (gone, or stuck) is over: the next try starts anew.
    if (fed.condition != PrinterCondition::Ready) stop();
    return fed.condition;
  }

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
    fed_ = 0;
    return PrinterCondition::Ready;
  }

  // The end of input tells the command to finish its job; one that will not, in time, is
  // stopped with everything it started.
  PrinterCondition finish() {
    closeInput();
    const auto status = waitForChild(pid_, deadlineAfter(waits_.timeoutMs()), waits_.watch);
    if (!status) {
      stop();
      return PrinterCondition::Timeout;
    }
    pid_ = -1;
    const bool succeeded = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    return succeeded ? PrinterCondition::Ready : PrinterCondition::DeviceFault;
  }

  void closeInput() {
    if (fd_ >= 0) closeDescriptor(fd_);
    fd_ = -1;
  }

  void stop() {
    closeInput();
    if (pid_ >= 0) killChildGroup(pid_);
    pid_ = -1;
  }

  std::string command_;
  PortWaits waits_;
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string job_;
  size_t fed_ = 0;  // bytes of the job the running command has had
};

// The command's own output goes to /dev/null: print commands report on standard output
// ("request id is ..."), which would land on the program's screen. It leads a process
// group of its own, so that stopping it stops whatever it started too.
int spawnCommand(const std::string& command, int inputFd, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  setDefaultSignals(attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  short flags = 0;
  posix_spawnattr_getflags(&attributes, &flags);
  posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  const int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

}  // namespace

PortOpen openCommandTarget(const std::string& command, PortWaits waits) {
  return PortOpen{std::make_unique<CommandStream>(command, std::move(waits)), PrinterCondition::Ready};
}

}  // namespace platform
