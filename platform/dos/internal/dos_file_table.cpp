/*
 * Keeps open files in a fixed array, where a handle is FIRST_HANDLE plus the slot's index and an
 * empty slot is a free handle.
 */
#include "platform/dos/internal/dos_file_table.h"

#include <algorithm>

namespace platform {

bool FileTable::full() const {
  return std::all_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot.has_value(); });
}

DosResult<FileHandle> FileTable::add(OpenFile file) {
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    if (!slots_[slot]) {
      slots_[slot].emplace(std::move(file));
      return static_cast<FileHandle>(FIRST_HANDLE + slot);
    }
  }
  return DosError::TooManyOpenFiles;
}

// The pointer leads into the slot itself, so it must not be used after take() empties that slot.
OpenFile* FileTable::find(FileHandle handle) {
  if (handle < FIRST_HANDLE || handle >= FIRST_HANDLE + CAPACITY) return nullptr;
  auto& slot = slots_[handle - FIRST_HANDLE];
  return slot ? &*slot : nullptr;
}

std::optional<OpenFile> FileTable::take(FileHandle handle) {
  if (!find(handle)) return std::nullopt;
  std::optional<OpenFile> file = std::move(slots_[handle - FIRST_HANDLE]);
  // A moved-from optional still holds a value; without the reset the handle would stay in use.
  slots_[handle - FIRST_HANDLE].reset();
  return file;
}

}  // namespace platform
