/*
 * Reads a file through one 16 KB buffer and hands it out as lines, with a peek at the next byte
 * and seeks. The buffer's first byte stands at `bufferStart_` in the file, and DOS's own position
 * is at `bufferStart_ + length_`. When `cursor_` reaches `length_` the next read refills, and a
 * refill that brings nothing means the end of the file.
 */
#include "console/line_reader.h"

#include <cstring>

#include "console/dos_failure.h"

namespace console {
namespace {

constexpr size_t BUFFER_BYTES = 16 * 1024;
constexpr uint8_t CR = 13, LF = 10, CTRL_Z = 26;

// Where `byte` first stands in the first `length` bytes, or `length`.
size_t endOf(const uint8_t* bytes, size_t length, uint8_t byte) {
  const void* found = std::memchr(bytes, byte, length);
  return found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes) : length;
}

}  // namespace

LineReader::LineReader(platform::Dos& dos) : dos_(dos), buffer_(BUFFER_BYTES) {}

LineReader::~LineReader() {
  if (open_) dos_.close(handle_);
}

platform::DosError LineReader::open(std::string_view path) {
  close();
  auto opened = dos_.open(path, platform::OpenMode::Read);
  if (!opened) return opened.error();
  handle_ = *opened;
  open_ = true;
  bufferStart_ = 0;
  length_ = 0;
  cursor_ = 0;
  return platform::DosError::None;
}

void LineReader::close() {
  if (!open_) return;
  // Cleared before the close, which may throw, so that the destructor does not close the handle a
  // second time.
  open_ = false;
  throwOnDosError(dos_.close(handle_));
}

void LineReader::refill() {
  bufferStart_ += static_cast<uint32_t>(length_);
  cursor_ = 0;
  length_ = valueOrThrow(dos_.read(handle_, buffer_));
}

std::optional<uint8_t> LineReader::peek() {
  if (cursor_ == length_) refill();
  if (cursor_ == length_) return std::nullopt;
  return buffer_[cursor_];
}

std::optional<std::string> LineReader::readLine() {
  std::string line;
  if (!readLine(line)) return std::nullopt;
  return line;
}

bool LineReader::readLine(std::string& line) {
  line.clear();
  for (;;) {
    if (cursor_ == length_) refill();
    if (cursor_ == length_) return !line.empty();
    const uint8_t* const start = buffer_.data() + cursor_;
    const size_t rest = length_ - cursor_;
    // Most lines end in LF; a CR or Ctrl-Z can only cut the line shorter.
    size_t stop = endOf(start, rest, LF);
    stop = endOf(start, stop, CR);
    stop = endOf(start, stop, CTRL_Z);
    line.append(reinterpret_cast<const char*>(start), stop);
    cursor_ += stop;
    if (stop == rest) continue;
    const uint8_t ending = start[stop];
    // The cursor stays on the Ctrl-Z, so a further readLine stops here again and returns false.
    if (ending == CTRL_Z) return !line.empty();
    ++cursor_;
    // peek() may refill, so an LF that opens the next buffer still belongs to this CR; `start` no
    // longer points at this line's bytes afterwards.
    if (ending == CR && peek() == LF) ++cursor_;
    return true;
  }
}

void LineReader::seek(uint32_t offset) {
  // The end of the buffer counts as inside: the cursor then equals `length_` and the next read
  // refills from there.
  if (offset >= bufferStart_ && offset <= bufferStart_ + length_) {
    cursor_ = offset - bufferStart_;
    return;
  }
  valueOrThrow(dos_.seek(handle_, offset, platform::SeekOrigin::Start));
  bufferStart_ = offset;
  length_ = 0;
  cursor_ = 0;
}

}  // namespace console
