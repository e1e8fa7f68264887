#pragma once
// Waiting for a child process without spinning.

#include <sys/types.h>

#include <optional>

namespace platform {

// The wait status once the child has ended, or nothing when it is still running after
// `timeoutMs`. The child is reaped when it has ended.
std::optional<int> waitForChild(pid_t pid, int timeoutMs);

// Waits as long as the child runs; the wait status, or nothing when `pid` is not our
// child.
std::optional<int> waitForChild(pid_t pid);

// Ends a child that did not finish in time and reaps it.
void killChild(pid_t pid);

}  // namespace platform
