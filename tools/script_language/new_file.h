#pragma once
// A file the tools write whole or report. Mostly one made anew: written under a temporary
// name beside its place and renamed into it only when whole, so a failure leaves no
// half-written file and an old file stays as it was. A device or a FIFO cannot be replaced
// that way (a plain file would take its place), so its bytes go to it as they come. Written
// in pieces, so a large file never has to be held whole in memory.

#include <cstdint>
#include <span>
#include <string>

#include "tools/tool_support/problem.h"

namespace script_language {

class NewFile {
 public:
  // Made beside `path` and renamed over it; an old regular file's permission bits are kept.
  static tools::Result<NewFile> create(const std::string& path);
  // Written straight into what `path` names, which stays in its place.
  static tools::Result<NewFile> openInPlace(const std::string& path);
  // No file: what a failed result holds; writing to it fails.
  NewFile() = default;
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  // A file made anew and not committed is removed.
  ~NewFile();

  // False once a write has failed; commit then reports it.
  bool write(std::span<const uint8_t> bytes);
  // Puts the file in its place (or, written in place, closes it).
  tools::Result<bool> commit();

 private:
  NewFile(std::string path, std::string temporary, int descriptor);
  void discard();

  std::string path_;
  std::string temporary_;  // empty for a file written in place
  int descriptor_ = -1;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace script_language
