#pragma once
// Waiting for a child process without spinning.

#include <sys/types.h>

#include <optional>

#include "platform/host/host_wait.h"

namespace platform {

// The wait status once the child has ended, or nothing when it is still running at
// `deadline`. The child is reaped when it has ended.
std::optional<int> waitForChild(pid_t pid, SteadyClock::time_point deadline, WaitWatch* watch);

// Waits as long as the child runs, keeping `watch` when given; the wait status, or nothing
// when `pid` is not our child.
std::optional<int> waitForChild(pid_t pid, WaitWatch* watch = nullptr);

// Ends a child that leads a process group of its own, with everything it started in that
// group, and reaps it.
void killChildGroup(pid_t pid);

// Ends a child that shares our process group, and reaps it: asked to end first (our own
// programs put the terminal back as they go), killed when it has not ended at once.
void endChild(pid_t pid);

}  // namespace platform
