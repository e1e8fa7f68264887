#include "console/line_reader.h"

#include "console/dos_failure.h"

namespace console {
namespace {

constexpr size_t BUFFER_BYTES = 16 * 1024;
constexpr uint8_t CR = 13, LF = 10, CTRL_Z = 26;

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
  for (;;) {
    const auto byte = peek();
    if (!byte || *byte == CTRL_Z) {
      if (line.empty()) return std::nullopt;
      return line;
    }
    ++cursor_;
    if (*byte == LF) return line;
    if (*byte == CR) {
      if (peek() == LF) ++cursor_;
      return line;
    }
    line += static_cast<char>(*byte);
  }
}

void LineReader::seek(uint32_t offset) {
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
