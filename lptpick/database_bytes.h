#pragma once
// The bytes of PRINTERS.DAT that the printer tables point into, held as long as the tables
// are: the file mapped read-only where the DOS layer maps it (a file on a host directory),
// so that start-up neither clears room for it nor copies it; otherwise a copy read into
// memory (a file on a disk image, a device). Neither is ever written to.

#include <string_view>

#include "lptpick/held_text.h"
#include "platform/dos/dos.h"

namespace lptpick {

class DatabaseBytes {
 public:
  DatabaseBytes() = default;
  explicit DatabaseBytes(platform::FileBytes mapped) : mapped_(std::move(mapped)) {}
  explicit DatabaseBytes(HeldText copy) : copy_(std::move(copy)) {}

  std::string_view text() const {
    if (mapped_.data()) return std::string_view(reinterpret_cast<const char*>(mapped_.data()), mapped_.size());
    return textOf(copy_);
  }
  // The file was cut short on the host while mapped: bytes it lost read as zeros, and
  // nothing taken from the file may be used.
  bool lost() const { return mapped_.shrunk(); }

 private:
  platform::FileBytes mapped_;
  HeldText copy_;
};

}  // namespace lptpick
