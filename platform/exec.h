#pragma once
// Running a child program and collecting its exit word.

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace platform {

struct ExecResult {
  DosError error = DosError::None;  // the program could not be started
  // Low byte the program's exit code, high byte how it ended (0 normally, 1 by Ctrl-C,
  // 2 by a critical error), as DOS reports it.
  uint16_t exitWord = 0;
};

class Exec {
 public:
  virtual ~Exec() = default;
  // `program` is a DOS path ("C:\ZORTA330\LPTPICK.EXE"), `commandTail` what follows the
  // program name on its command line. The child works on the current drive and directory.
  virtual ExecResult run(std::string_view program, std::string_view commandTail) = 0;
};

}  // namespace platform
