/*
 * Reads a text file through DOS in large blocks and hands it out as lines, with a table of page
 * starts for moving about. Bytes come in through buffered() and are used up by consume(), so
 * bufferStart_ + cursor_ is the file offset of the next byte. After open(), index() fills the
 * table and the line count that seekLine() and the page count rest on; readLine() then carries on
 * from wherever the last seek or read stopped.
 */
#include "install/viewer/viewed_file.h"

#include <algorithm>

namespace install {
namespace {

constexpr size_t BUFFER_BYTES = 256 * 1024;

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

std::string_view ViewedFile::buffered() {
  // The next block is read only when this one is used up, and it overwrites buffer_, so a view
  // from an earlier call must not be used afterwards. A failed read leaves length_ at 0 and so
  // looks like the end of the file.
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
  // An offset just past the buffered bytes counts as inside: DOS already stands there, so the next
  // buffered() simply reads on.
  if (offset >= bufferStart_ && offset - bufferStart_ <= length_) {
    cursor_ = offset - bufferStart_;
    return;
  }
  if (handle_) dos_.seek(*handle_, offset, platform::SeekOrigin::Start);
  bufferStart_ = offset;
  length_ = 0;
  cursor_ = 0;
}

// One break taken byte by byte, with what it ends counted; false at the end of the text.
bool ViewedFile::indexOneBreak(std::string_view bytes, LineEndCount& count, bool& afterCarriageReturn) {
  const size_t at = firstBreak(bytes);
  if (at > 0) {
    count.midLine = true;
    afterCarriageReturn = false;
  }
  if (at == bytes.size()) {
    consume(at);
    return true;
  }
  const char ending = bytes[at];
  const uint32_t next = bufferStart_ + static_cast<uint32_t>(cursor_ + at + 1);
  consume(at + 1);
  if (ending == TEXT_END) return false;
  if (ending == LINE_FEED && afterCarriageReturn) {
    // The LF of a CR LF: a page that begins after it begins one byte later.
    if (count.lines % PAGE_LINES == 0 && count.marks.back() == next - 1) count.marks.back() = next;
    afterCarriageReturn = false;
    return true;
  }
  ++count.lines;
  count.midLine = false;
  afterCarriageReturn = ending == CARRIAGE_RETURN;
  if (count.lines % PAGE_LINES == 0) count.marks.push_back(next);
  return true;
}

void ViewedFile::index() {
  seek(0);
  LineEndCount count;
  count.linesPerMark = PAGE_LINES;
  count.marks.assign(1, 0);
  bool afterCarriageReturn = false;
  for (std::string_view bytes = buffered(); !bytes.empty(); bytes = buffered()) {
    // Whole blocks see the byte after each CR of theirs, not the one before their first.
    const size_t taken =
        afterCarriageReturn ? 0 : countLineEndBlocks(bytes, bufferStart_ + static_cast<uint32_t>(cursor_), count);
    if (taken > 0) {
      consume(taken);
    } else if (!indexOneBreak(bytes, count, afterCarriageReturn)) {
      break;
    }
  }
  if (count.midLine) ++count.lines;
  lineCount_ = count.lines;
  pageStarts_ = std::move(count.marks);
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
  if (!bytes.empty() && bytes.front() == LINE_FEED) consume(1);
}

bool ViewedFile::readLine(std::string& line) {
  line.clear();
  if (textEnded_) return false;
  bool begun = false;
  for (std::string_view bytes = buffered(); !bytes.empty(); bytes = buffered()) {
    const size_t at = firstBreak(bytes);
    // line never holds more than 255 characters, so this subtraction cannot wrap; once it is full,
    // nothing more is appended.
    line.append(bytes.substr(0, std::min(at, VIEWER_LINE_LENGTH - line.size())));
    begun = begun || at > 0;
    if (at == bytes.size()) {
      consume(at);
      continue;
    }
    const char ending = bytes[at];
    consume(at + 1);
    if (ending == TEXT_END) {
      textEnded_ = true;
      return begun;
    }
    if (ending == CARRIAGE_RETURN) skipLineFeedAfterCarriageReturn();
    return true;
  }
  return begun;
}

bool ViewedFile::atEnd() {
  if (textEnded_) return true;
  const std::string_view bytes = buffered();
  return bytes.empty() || bytes.front() == TEXT_END;
}

}  // namespace install
