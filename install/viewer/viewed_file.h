#pragma once
// A text file as the viewer reads it, through DOS: lines end with CR LF, a lone CR or a
// lone LF, Ctrl-Z ends the text, and a line is read up to 255 characters (the rest of a
// longer one is passed over). A last line without a line end is a line; a file that ends
// with a line end has no empty line after it.
//
// One pass over the whole file counts its lines and keeps where every page of 24 begins,
// so that any page is read from its own start rather than from the file's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/viewer/line_breaks.h"
#include "platform/dos/dos.h"

namespace install {

inline constexpr size_t VIEWER_LINE_LENGTH = 255;
inline constexpr uint32_t PAGE_LINES = 24;

class ViewedFile {
 public:
  explicit ViewedFile(platform::Dos& dos);
  ~ViewedFile();
  ViewedFile(const ViewedFile&) = delete;
  ViewedFile& operator=(const ViewedFile&) = delete;

  // Opens the file read-only; DOS's error when it cannot.
  platform::DosError open(std::string_view path);
  void close();

  // The pass over the whole file; afterwards the file stands at its start.
  void index();
  uint32_t lineCount() const { return lineCount_; }

  // Puts the file at the start of line `line` (from 0), or at the end of the text.
  void seekLine(uint32_t line);
  // The next line without its line end, cut to 255 characters; false at the end of the
  // text. A file that cannot be read ends there.
  bool readLine(std::string& line);
  // No line is left to read.
  bool atEnd();

 private:
  void seek(uint32_t offset);
  // The bytes buffered from the cursor on, reading the next block when none are left;
  // empty at the end of the file.
  std::string_view buffered();
  void consume(size_t count) { cursor_ += count; }
  void skipLineFeedAfterCarriageReturn();
  bool indexOneBreak(std::string_view bytes, LineEndCount& count, bool& afterCarriageReturn);

  platform::Dos& dos_;
  std::optional<platform::FileHandle> handle_;
  std::vector<uint8_t> buffer_;
  uint32_t bufferStart_ = 0;  // file offset of buffer_[0]
  size_t length_ = 0;
  size_t cursor_ = 0;
  bool textEnded_ = false;  // Ctrl-Z met
  uint32_t lineCount_ = 0;
  std::vector<uint32_t> pageStarts_ = {0};  // where lines 0, 24, 48 ... begin
};

}  // namespace install
