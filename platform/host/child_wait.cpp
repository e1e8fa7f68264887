#include "platform/host/child_wait.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

int remainingMs(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::optional<int> reapIfEnded(pid_t pid) {
  int status = 0;
  pid_t result = 0;
  while ((result = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (result == pid) return status;
  return std::nullopt;
}

#ifdef SYS_pidfd_open
// A process descriptor becomes readable when the process ends, so poll() sleeps until
// then or the deadline, whichever comes first.
bool sleepUntilEnded(int pidfd, SteadyClock::time_point deadline) {
  pollfd entry{pidfd, POLLIN, 0};
  for (;;) {
    const int ready = poll(&entry, 1, remainingMs(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}
#endif

}  // namespace

std::optional<int> waitForChild(pid_t pid, int timeoutMs) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
#ifdef SYS_pidfd_open
  const long pidfd = syscall(SYS_pidfd_open, pid, 0);
  if (pidfd >= 0) {
    sleepUntilEnded(static_cast<int>(pidfd), deadline);
    close(static_cast<int>(pidfd));
    return reapIfEnded(pid);
  }
  if (errno != ENOSYS) return reapIfEnded(pid);
#endif
  // Systems without process descriptors: look again every few milliseconds.
  for (;;) {
    if (auto status = reapIfEnded(pid)) return status;
    if (remainingMs(deadline) == 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, remainingMs(deadline))));
  }
}

std::optional<int> waitForChild(pid_t pid) {
  int status = 0;
  pid_t result = 0;
  while ((result = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (result != pid) return std::nullopt;
  return status;
}

void killChild(pid_t pid) {
  kill(pid, SIGKILL);
  waitForChild(pid);
}

}  // namespace platform
