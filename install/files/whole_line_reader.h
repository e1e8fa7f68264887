#pragma once
// The lines of a text file open through DOS, each whole however long it is: the edit
// block must never cut or split a line of a file it rewrites.

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace install {

class WholeLineReader {
 public:
  WholeLineReader(platform::Dos& dos, platform::FileHandle handle);

  // The next line without its line end (CR LF, or LF alone); none at the end of the file
  // or when a read fails (then `error` says why). A last line without a line end counts.
  std::optional<std::string> next();
  platform::DosError error() const { return error_; }

 private:
  bool fill();

  platform::Dos& dos_;
  platform::FileHandle handle_;
  std::vector<uint8_t> buffer_;
  size_t position_ = 0;
  size_t filled_ = 0;
  bool ended_ = false;
  platform::DosError error_ = platform::DosError::None;
};

}  // namespace install
