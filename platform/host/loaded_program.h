#pragma once
// A program file of a DOS disk that has no host file (one on a disk image), loaded into
// memory as DOS loads a program to run it, so the host can start it from there. Nothing
// of it is left on the host's disks, whatever ends the run.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace platform {

class LoadedProgram {
 public:
  // Reads the DOS file `program`; none when it cannot be read or is no program the host
  // runs (an ELF binary, a script starting with #!).
  static std::optional<LoadedProgram> load(Dos& dos, std::string_view program);
  ~LoadedProgram();
  LoadedProgram(LoadedProgram&& other) noexcept;
  LoadedProgram& operator=(LoadedProgram&&) = delete;
  LoadedProgram(const LoadedProgram&) = delete;
  LoadedProgram& operator=(const LoadedProgram&) = delete;

  // A path that starts it, in the child that inherits it.
  std::string path() const;

 private:
  explicit LoadedProgram(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace platform
