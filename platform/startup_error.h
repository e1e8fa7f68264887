#pragma once
// The one failure of the platform's start-up: a host setting, the start directory or the
// terminal cannot be used. It is thrown before any program runs, and its text is the whole
// message, naming what to change.

#include <stdexcept>

namespace platform {

class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
