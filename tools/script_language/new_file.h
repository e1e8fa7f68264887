#pragma once
// A file the tools write anew: made under a temporary name beside its place and renamed
// into it only when whole, so a failure leaves no half-written file and an old file stays
// as it was. Written in pieces, so a large file never has to be held whole in memory.

#include <cstdint>
#include <span>
#include <string>

#include "tools/script_language/checked.h"

namespace script_language {

class NewFile {
 public:
  static Checked<NewFile> create(const std::string& path);
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  // A file not committed is removed.
  ~NewFile();

  // False once a write has failed; commit then reports it.
  bool write(std::span<const uint8_t> bytes);
  // Puts the file in its place.
  Checked<bool> commit();

 private:
  NewFile(std::string path, std::string temporary, int descriptor);
  void discard();

  std::string path_;
  std::string temporary_;
  int descriptor_ = -1;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace script_language
