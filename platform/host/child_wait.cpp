#include "platform/host/child_wait.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

constexpr int RECHECK_MS = 10;
// A watched wait for a child with no end of its own is made of waits this long.
constexpr int WATCHED_ROUND_MS = 60 * 60 * 1000;
// How long a child asked to end has before it is killed: the parent that asked must itself
// end within a tenth of a second.
constexpr int CHILD_GRACE_MS = 50;

std::optional<int> reapIfEnded(pid_t pid) {
  int status = 0;
  pid_t result = 0;
  while ((result = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (result == pid) return status;
  return std::nullopt;
}

// Whether `pid` is a child of ours, ended or not, that has not been reaped.
bool isOurChild(pid_t pid) {
  siginfo_t info{};
  int result = 0;
  while ((result = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT)) < 0 && errno == EINTR) {
  }
  return result == 0;
}

}  // namespace

std::optional<int> waitForChild(pid_t pid, SteadyClock::time_point deadline, WaitWatch* watch) {
#ifdef SYS_pidfd_open
  // A process descriptor becomes readable when the process ends, so the wait sleeps until
  // then or the deadline, whichever comes first.
  const long pidfd = syscall(SYS_pidfd_open, pid, 0);
  if (pidfd >= 0) {
    const int fd = static_cast<int>(pidfd);
    try {
      waitForDescriptor(fd, POLLIN, deadline, watch);
    } catch (...) {
      close(fd);
      throw;
    }
    close(fd);
    return reapIfEnded(pid);
  }
  if (errno != ENOSYS) return reapIfEnded(pid);
#endif
  // Systems without process descriptors: look again every few milliseconds.
  for (;;) {
    if (auto status = reapIfEnded(pid)) return status;
    if (SteadyClock::now() >= deadline) return std::nullopt;
    waitForDescriptor(-1, 0, std::min(deadline, deadlineAfter(RECHECK_MS)), watch);
  }
}

std::optional<int> waitForChild(pid_t pid, WaitWatch* watch) {
  if (watch) {
    while (isOurChild(pid)) {
      if (auto status = waitForChild(pid, deadlineAfter(WATCHED_ROUND_MS), watch)) return status;
    }
    return std::nullopt;
  }
  int status = 0;
  pid_t result = 0;
  while ((result = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (result != pid) return std::nullopt;
  return status;
}

// The group goes before its leader is reaped: while the leader is unreaped, its number
// cannot name anyone else's group.
void killChildGroup(pid_t pid) {
  kill(-pid, SIGKILL);
  waitForChild(pid);
}

void endChild(pid_t pid) {
  kill(pid, SIGTERM);
  if (waitForChild(pid, deadlineAfter(CHILD_GRACE_MS), nullptr)) return;
  kill(pid, SIGKILL);
  waitForChild(pid);
}

}  // namespace platform
