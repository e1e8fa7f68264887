/*
 * Serves a text file's lines out of one buffer that slides along it. bufferStart_, length_ and
 * cursor_ tell which file bytes are held and which comes next, so refill, seek and open must keep
 * the three in step.
 */
#include "console/dos_text_reader.h"

#include "console/crlf_lines.h"
#include "console/dos_failure.h"
#include "console/windowed_line.h"

namespace console {

DosTextReader::DosTextReader(platform::Dos& dos, size_t bufferBytes) : dos_(dos), buffer_(bufferBytes) {}

DosTextReader::~DosTextReader() {
  // The error is dropped, since a throw from a destructor would end the program.
  if (open_) dos_.close(handle_);
}

platform::DosError DosTextReader::open(std::string_view path) {
  close();
  auto opened = dos_.open(path, platform::OpenMode::Read);
  if (!opened) return opened.error();
  handle_ = *opened;
  path_ = path;
  open_ = true;
  bufferStart_ = 0;
  length_ = 0;
  cursor_ = 0;
  return platform::DosError::None;
}

void DosTextReader::close() {
  if (!open_) return;
  // Cleared before the DOS call, so that a close that throws is not tried again by the destructor.
  open_ = false;
  throwOnDosError(dos_.close(handle_), path_);
}

void DosTextReader::refill() {
  // Must come before length_ is overwritten: the old length is how far the file has moved on.
  bufferStart_ += static_cast<uint32_t>(length_);
  cursor_ = 0;
  length_ = valueOrThrow(dos_.read(handle_, buffer_), path_);
}

std::optional<std::string> DosTextReader::readLine() {
  std::string_view line;
  if (!readLineView(line)) return std::nullopt;
  return std::string(line);
}

// The buffer as a window on the file, read again once it is used up.
struct DosTextReader::Window {
  DosTextReader& reader;
  const uint8_t* at() const { return reader.buffer_.data() + reader.cursor_; }
  size_t rest() const { return reader.length_ - reader.cursor_; }
  void advance(size_t count) { reader.cursor_ += count; }
  bool more() {
    reader.refill();
    return rest() > 0;
  }
  void scanned() {}
};

bool DosTextReader::readLineView(std::string_view& line) { return takeWindowedLine(Window{*this}, spill_, line); }

DosTextReader::CrLfRun DosTextReader::readCrLfRun(uint8_t stop) {
  if (cursor_ == length_) refill();
  const CrLfLines found = wholeCrLfLines(buffer_.data() + cursor_, length_ - cursor_, stop);
  const CrLfRun run{std::string_view(reinterpret_cast<const char*>(buffer_.data()) + cursor_, found.end),
                    found.stopped};
  cursor_ += found.end;
  return run;
}

void DosTextReader::seek(uint32_t offset) {
  // The end counts as inside: with 16384 bytes held from offset 16384, offset 32768 only moves the
  // cursor, and the next read refills from there.
  if (offset >= bufferStart_ && offset <= bufferStart_ + length_) {
    cursor_ = offset - bufferStart_;
    return;
  }
  valueOrThrow(dos_.seek(handle_, offset, platform::SeekOrigin::Start), path_);
  bufferStart_ = offset;
  length_ = 0;
  cursor_ = 0;
}

}  // namespace console
