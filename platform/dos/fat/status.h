#pragma once
// The outcome of a step that changes the image file on the host: a DOS error number, and
// the host's reason for a human.

#include <string>

#include "platform/dos/dos_error.h"

namespace platform::fat {

struct Status {
  DosError error = DosError::None;
  std::string message;
  bool ok() const { return error == DosError::None; }
};

}  // namespace platform::fat
