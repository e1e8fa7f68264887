/*
 * Reads a text file through one buffer, line by line, and finds where each page of lines begins.
 * index() passes over the whole text once to count the lines and note the page starts, then goes
 * back to the start; seekLine() jumps to the nearest page start and reads on from there. Both that
 * pass and readLine() take their bytes from buffered(), and end a line at LF, CR or CR LF and the
 * text at Ctrl-Z.
 */
#include "install/viewed_file.h"

#include <algorithm>
#include <cstring>

namespace install {
namespace {

constexpr char CR = 13, LF = 10, CTRL_Z = 26;
constexpr size_t BUFFER_BYTES = 64 * 1024;

// The first CR, LF or Ctrl-Z, or the length: 16 bytes at a time, as the pass over a large
// file looks at every byte.
size_t firstBreak(std::string_view bytes) {
  using Block = char __attribute__((vector_size(16)));
  size_t at = 0;
  for (; at + sizeof(Block) <= bytes.size(); at += sizeof(Block)) {
    Block block;
    std::memcpy(&block, bytes.data() + at, sizeof(Block));
    // A matching byte compares to all ones and the others to zero, so one non-zero half means a
    // break in this block; the loop below then finds which byte.
    const Block hits = (block == LF) | (block == CR) | (block == CTRL_Z);
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof(Block));
    if ((halves[0] | halves[1]) != 0) break;
  }
  for (; at < bytes.size(); ++at) {
    if (bytes[at] == LF || bytes[at] == CR || bytes[at] == CTRL_Z) return at;
  }
  return bytes.size();
}

}  // namespace

ViewedFile::ViewedFile(platform::Dos& dos) : dos_(dos), buffer_(BUFFER_BYTES) {}

ViewedFile::~ViewedFile() { close(); }

platform::DosError ViewedFile::open(std::string_view path) {
  close();
  const auto opened = dos_.open(path, platform::OpenMode::Read);
  if (!opened) return opened.error();
  handle_ = *opened;
  bufferStart_ = 0;
  length_ = 0;
  cursor_ = 0;
  textEnded_ = false;
  return platform::DosError::None;
}

void ViewedFile::close() {
  if (handle_) dos_.close(*handle_);
  handle_.reset();
}

// Refills only when the buffer is used up. DOS's file position stands at bufferStart_ + length_,
// so the next read continues there; a failed read gives an empty view, just as the end of the file
// does.
std::string_view ViewedFile::buffered() {
  if (cursor_ == length_ && handle_) {
    bufferStart_ += static_cast<uint32_t>(length_);
    cursor_ = 0;
    const auto read = dos_.read(*handle_, buffer_);
    length_ = read ? *read : 0;
  }
  return {reinterpret_cast<const char*>(buffer_.data()) + cursor_, length_ - cursor_};
}

void ViewedFile::seek(uint32_t offset) {
  textEnded_ = false;
  // An offset equal to the buffer's end is accepted too: it leaves nothing unread, and the next
  // buffered() reads on from that very place.
  if (offset >= bufferStart_ && offset - bufferStart_ <= length_) {
    cursor_ = offset - bufferStart_;
    return;
  }
  if (handle_) dos_.seek(*handle_, offset, platform::SeekOrigin::Start);
  bufferStart_ = offset;
  length_ = 0;
  cursor_ = 0;
}

void ViewedFile::index() {
  seek(0);
  lineCount_ = 0;
  pageStarts_.assign(1, 0);
  bool midLine = false;
  bool afterCarriageReturn = false;
  for (std::string_view bytes = buffered(); !bytes.empty(); bytes = buffered()) {
    const size_t at = firstBreak(bytes);
    if (at > 0) {
      midLine = true;
      afterCarriageReturn = false;
    }
    if (at == bytes.size()) {
      consume(at);
      continue;
    }
    const char ending = bytes[at];
    // A CR ends its line at once, before it is known whether an LF follows. With 24 lines of "x"
    // CR LF, the CR at 70 records a page start of 71, and the LF at 71 then moves it to 72.
    const uint32_t next = bufferStart_ + static_cast<uint32_t>(cursor_ + at + 1);
    consume(at + 1);
    if (ending == CTRL_Z) break;
    if (ending == LF && afterCarriageReturn) {
      // The LF of a CR LF: a page that begins after it begins one byte later.
      if (lineCount_ % PAGE_LINES == 0 && pageStarts_.back() == next - 1) pageStarts_.back() = next;
      afterCarriageReturn = false;
      continue;
    }
    ++lineCount_;
    midLine = false;
    afterCarriageReturn = ending == CR;
    if (lineCount_ % PAGE_LINES == 0) pageStarts_.push_back(next);
  }
  // A last line without a line end counts as well: "one", LF, "two" makes two lines.
  if (midLine) ++lineCount_;
  seek(0);
}

void ViewedFile::seekLine(uint32_t line) {
  const size_t page = std::min(static_cast<size_t>(line / PAGE_LINES), pageStarts_.size() - 1);
  seek(pageStarts_[page]);
  std::string skipped;
  for (uint32_t skip = line - static_cast<uint32_t>(page) * PAGE_LINES; skip > 0 && readLine(skipped); --skip) {
  }
}

void ViewedFile::skipLineFeedAfterCarriageReturn() {
  const std::string_view bytes = buffered();
  if (!bytes.empty() && bytes.front() == LF) consume(1);
}

bool ViewedFile::readLine(std::string& line) {
  line.clear();
  if (textEnded_) return false;
  bool begun = false;
  for (std::string_view bytes = buffered(); !bytes.empty(); bytes = buffered()) {
    const size_t at = firstBreak(bytes);
    // Characters beyond VIEWER_LINE_LENGTH are dropped but still consumed, so the next call starts
    // at the next line and not in the rest of this one.
    line.append(bytes.substr(0, std::min(at, VIEWER_LINE_LENGTH - line.size())));
    begun = begun || at > 0;
    if (at == bytes.size()) {
      consume(at);
      continue;
    }
    const char ending = bytes[at];
    consume(at + 1);
    if (ending == CTRL_Z) {
      // Remembered because the Ctrl-Z is now consumed: without it the next call would read the
      // bytes after it as text. seek() clears it.
      textEnded_ = true;
      return begun;
    }
    if (ending == CR) skipLineFeedAfterCarriageReturn();
    return true;
  }
  return begun;
}

bool ViewedFile::atEnd() {
  if (textEnded_) return true;
  const std::string_view bytes = buffered();
  return bytes.empty() || bytes.front() == CTRL_Z;
}

}  // namespace install
