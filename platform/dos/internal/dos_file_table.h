#pragma once
// The handles of the open files. DOS keeps handles 0-4 for its standard devices and, with
// the usual FILES=20, leaves 15 for the program.

#include <array>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/internal/dos_open_file.h"

namespace platform {

class FileTable {
 public:
  static constexpr FileHandle FIRST_HANDLE = 5;
  static constexpr size_t CAPACITY = 15;

  bool full() const;
  // The lowest free handle, as DOS hands them out; TooManyOpenFiles when none is free.
  DosResult<FileHandle> add(OpenFile file);
  OpenFile* find(FileHandle handle);
  std::optional<OpenFile> take(FileHandle handle);

 private:
  std::array<std::optional<OpenFile>, CAPACITY> slots_;
};

}  // namespace platform
