#include "platform/host/descriptor_output.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/host/printer_errors.h"

namespace platform {
namespace {

// SIGPIPE is held back for the one write and a SIGPIPE that write raised is taken off
// again, so the process's signal handling is left as the terminal set it up.
ssize_t writeWithoutSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  const ssize_t written = ::write(fd, data, size);
  const int error = errno;
  if (written < 0 && error == EPIPE && !alreadyPending) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

}  // namespace

PortWrite writeToDescriptor(int fd, std::string_view bytes, const PortWaits& waits) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = writeWithoutSigpipe(fd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // POLLOUT also comes with an error for write() to report.
      if (!waitForDescriptor(fd, POLLOUT, deadlineAfter(waits.timeoutMs()), waits.watch)) {
        return PortWrite{done, PrinterCondition::Timeout};
      }
    } else {
      return PortWrite{done, conditionForErrno(written < 0 ? errno : EIO)};
    }
  }
  return PortWrite{done, PrinterCondition::Ready};
}

PrinterCondition closeDescriptor(int fd) {
  // Linux releases the descriptor even when close() fails, so it is never retried.
  if (::close(fd) == 0 || errno == EINTR) return PrinterCondition::Ready;
  return conditionForErrno(errno);
}

}  // namespace platform
