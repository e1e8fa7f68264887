#pragma once
// Waiting on the host for a printer or a print command, for no longer than the port's
// time-out and without missing what cannot wait: the terminal's signals. A program that
// is told to end while a print command takes its time ends at once, not after the wait.

#include <chrono>
#include <functional>

namespace platform {

using SteadyClock = std::chrono::steady_clock;

// What a wait keeps an eye on besides its own descriptor. When `descriptor()` is
// readable, `readable()` is called; it takes what is there and may throw to end the wait
// (and the run).
class WaitWatch {
 public:
  virtual ~WaitWatch() = default;
  virtual int descriptor() const = 0;  // -1 while there is nothing to watch
  virtual void readable() = 0;
};

// How long a port's waits may last, asked afresh at every wait (a program changes the BIOS
// time-out count of a port around a test of its printer), and what they watch.
struct PortWaits {
  std::function<int()> timeoutMs;
  WaitWatch* watch = nullptr;
};

// Sleeps until `fd` shows one of `events` (true) or `deadline` has passed (false). A
// negative `fd` makes it a plain sleep until the deadline that still keeps watch.
bool waitForDescriptor(int fd, short events, SteadyClock::time_point deadline, WaitWatch* watch);

SteadyClock::time_point deadlineAfter(int timeoutMs);

}  // namespace platform
