#include "console/dos_text_reader.h"

#include "console/crlf_lines.h"
#include "console/dos_failure.h"
#include "console/line_break.h"

namespace console {
namespace {

constexpr uint8_t CR = 13, LF = 10, CTRL_Z = 26;

}  // namespace

DosTextReader::DosTextReader(platform::Dos& dos, size_t bufferBytes) : dos_(dos), buffer_(bufferBytes) {}

DosTextReader::~DosTextReader() {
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
  open_ = false;
  throwOnDosError(dos_.close(handle_), path_);
}

void DosTextReader::refill() {
  bufferStart_ += static_cast<uint32_t>(length_);
  cursor_ = 0;
  length_ = valueOrThrow(dos_.read(handle_, buffer_), path_);
}

std::optional<uint8_t> DosTextReader::peek() {
  if (cursor_ == length_) refill();
  if (cursor_ == length_) return std::nullopt;
  return buffer_[cursor_];
}

std::optional<std::string> DosTextReader::readLine() {
  std::string_view line;
  if (!readLineView(line)) return std::nullopt;
  return std::string(line);
}

bool DosTextReader::readLineView(std::string_view& line) {
  spill_.clear();
  bool spilled = false;
  for (;;) {
    if (cursor_ == length_) refill();
    if (cursor_ == length_) {
      line = spill_;
      return spilled;
    }
    const uint8_t* const start = buffer_.data() + cursor_;
    const size_t rest = length_ - cursor_;
    const size_t stop = firstLineBreak({reinterpret_cast<const char*>(start), rest});
    const std::string_view part(reinterpret_cast<const char*>(start), stop);
    cursor_ += stop;
    if (stop == rest) {
      spill_.append(part);
      spilled = true;
      continue;
    }
    if (spilled) spill_.append(part);
    line = spilled ? std::string_view(spill_) : part;
    const uint8_t ending = start[stop];
    if (ending == CTRL_Z) return !line.empty();
    ++cursor_;
    if (ending == CR) {
      // Looking for the LF in the next buffer would overwrite the line's bytes.
      if (cursor_ == length_ && !spilled) {
        spill_.assign(part);
        line = spill_;
      }
      if (peek() == LF) ++cursor_;
    }
    return true;
  }
}

DosTextReader::CrLfRun DosTextReader::readCrLfRun(uint8_t stop) {
  if (cursor_ == length_) refill();
  const CrLfLines found = wholeCrLfLines(buffer_.data() + cursor_, length_ - cursor_, stop);
  const CrLfRun run{std::string_view(reinterpret_cast<const char*>(buffer_.data()) + cursor_, found.end),
                    found.stopped};
  cursor_ += found.end;
  return run;
}

void DosTextReader::seek(uint32_t offset) {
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
