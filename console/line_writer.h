#pragma once
// Writing text to a file through a buffer, so that a large file is a few system calls and
// not one a line. A write that DOS takes only in part means the disk is full, as the
// tools' run-time library reported it.

#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace console {

class LineWriter {
 public:
  static constexpr size_t DEFAULT_BUFFER_BYTES = 256 * 1024;

  // Takes over an open handle of the file `path`; close() flushes and closes it. A writer
  // that streams a large file wants a larger buffer: the host's page cache takes large
  // writes faster.
  LineWriter(platform::Dos& dos, platform::FileHandle handle, std::string_view path,
             size_t bufferBytes = DEFAULT_BUFFER_BYTES);
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void write(std::string_view bytes);
  // The line and CR LF.
  void writeLine(std::string_view line);
  // Failures throw RuntimeFailure naming the file ("Disk full" for a short write).
  void flush();
  void close();

 private:
  platform::Dos& dos_;
  platform::FileHandle handle_;
  std::string path_;
  bool open_ = true;
  size_t capacity_;
  std::string buffer_;
};

}  // namespace console
