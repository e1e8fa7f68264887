#pragma once
// Reading a text file line by line, as the tools' run-time library did, through a buffer.
//
// CR LF ends a line, and so do a lone CR and a lone LF (files made on the host end their
// lines with LF alone). Ctrl-Z (1Ah) marks the end of the text: nothing after it is read,
// as DOS text files were cut there. A last line without a line end is still a line; a
// file that ends with a line end has no empty line after it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

// LPTPICK and MANJOIN still take trimBlanks and firstLineBreak from here.
#include "console/line_break.h"
#include "console/text_trim.h"

namespace console {

class DosTextReader {
 public:
  static constexpr size_t DEFAULT_BUFFER_BYTES = 16 * 1024;

  // A reader that streams a whole file wants a larger buffer than one that seeks about.
  explicit DosTextReader(platform::Dos& dos, size_t bufferBytes = DEFAULT_BUFFER_BYTES);
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  // Opens a file for reading; the error is DOS's (FileNotFound, ...). Later failures
  // throw RuntimeFailure naming `path`.
  platform::DosError open(std::string_view path);
  bool isOpen() const { return open_; }
  void close();

  // The next line without its line end; nothing at the end of the text.
  std::optional<std::string> readLine();
  // The same as a view of the reader's own bytes, valid until its next read: no copy.
  bool readLineView(std::string_view& line);

  // Whole lines ended by CR LF as they stand in the buffer, line ends and all, from the
  // next line on: as many as the buffer holds, and up to and including the first line
  // that holds `stop` (a byte other than CR, LF and Ctrl-Z). Empty where the next line is
  // for readLineView: one ended by a lone CR or LF or cut by Ctrl-Z, or one that runs on
  // past the buffer. So a file of CR LF lines is copied a buffer at a time, not a line.
  // Valid until the next read.
  struct CrLfRun {
    std::string_view lines;
    bool stopped = false;  // its last line holds `stop`
  };
  CrLfRun readCrLfRun(uint8_t stop);
  // Byte offset (from 0) of the next byte a readLine would take.
  uint32_t position() const { return bufferStart_ + static_cast<uint32_t>(cursor_); }
  void seek(uint32_t offset);

 private:
  struct Window;
  void refill();

  platform::Dos& dos_;
  platform::FileHandle handle_ = 0;
  std::string path_;
  bool open_ = false;
  std::vector<uint8_t> buffer_;
  uint32_t bufferStart_ = 0;  // file offset of buffer_[0]; the file stands at bufferStart_ + length_
  size_t length_ = 0;
  size_t cursor_ = 0;
  std::string spill_;  // a line that runs on past the end of the buffer
};

}  // namespace console
