/*
 * Polls a descriptor together with an optional watched one until the first is ready or a fixed
 * deadline passes. Signals and watch activity only lead to another poll for the time left.
 */
#include "platform/host/host_wait.h"

#include <poll.h>

#include <array>
#include <cerrno>

namespace platform {
namespace {

int remainingMs(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  // A passed deadline must give 0, because poll takes a negative time-out as waiting without end.
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

SteadyClock::time_point deadlineAfter(int timeoutMs) {
  return SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
}

bool waitForDescriptor(int fd, short events, SteadyClock::time_point deadline, WaitWatch* watch) {
  for (;;) {
    // poll ignores negative descriptors, so -1 fills an unused place. The watch is asked again
    // each round.
    std::array<pollfd, 2> fds{pollfd{fd, events, 0}, pollfd{watch ? watch->descriptor() : -1, POLLIN, 0}};
    const int ready = poll(fds.data(), fds.size(), remainingMs(deadline));
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0 && fds[0].revents != 0) return true;
    if (ready > 0 && fds[1].revents != 0) watch->readable();
    if (ready == 0) return false;
  }
}

}  // namespace platform
