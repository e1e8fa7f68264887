/*
 * Gathers lines of any length from a file read in fixed blocks. Each call of next goes on where
 * the last one stopped in the buffer, and fill replaces the block once it is used up.
 */
#include "install/files/whole_line_reader.h"

#include <algorithm>

namespace install {
namespace {

constexpr size_t READ_SIZE = 4096;

}  // namespace

WholeLineReader::WholeLineReader(platform::Dos& dos, platform::FileHandle handle)
    : dos_(dos), handle_(handle), buffer_(READ_SIZE) {}

bool WholeLineReader::fill() {
  if (ended_) return false;
  const platform::DosResult<size_t> count = dos_.read(handle_, buffer_);
  if (!count) error_ = count.error();
  position_ = 0;
  filled_ = count ? *count : 0;
  ended_ = filled_ == 0;
  return !ended_;
}

std::optional<std::string> WholeLineReader::next() {
  std::string line;
  bool any = false;
  while (position_ < filled_ || fill()) {
    any = true;
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
    const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(filled_);
    const auto lineEnd = std::find(begin, end, uint8_t{'\n'});
    line.append(begin, lineEnd);
    position_ = static_cast<size_t>(lineEnd - buffer_.begin());
    if (lineEnd != end) {
      ++position_;
      // Tested on the gathered line, so a CR that ended the previous block still goes.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
  }
  // A failed read drops the part of a line gathered so far.
  if (!any || error_ != platform::DosError::None) return std::nullopt;
  return line;
}

}  // namespace install
