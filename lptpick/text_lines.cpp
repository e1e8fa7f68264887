#include "lptpick/text_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace lptpick {
namespace {

constexpr char CR = 13, LF = 10, CTRL_Z = 26;

// The first LF, CR or Ctrl-Z from `at`, or the text's length: 16 bytes at a time, as the
// file's lines are tens of thousands of short ones.
size_t firstBreak(std::string_view text, size_t at) {
  using Block = char __attribute__((vector_size(16)));
  for (; at + sizeof(Block) <= text.size(); at += sizeof(Block)) {
    Block block;
    std::memcpy(&block, text.data() + at, sizeof(Block));
    const Block hits = (block == LF) | (block == CR) | (block == CTRL_Z);
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof(Block));
    // Each hit is a byte of all ones; the lowest one in memory order is the first.
    static_assert(std::endian::native == std::endian::little);
    if (halves[0] != 0) return at + static_cast<size_t>(std::countr_zero(halves[0])) / 8;
    if (halves[1] != 0) return at + 8 + static_cast<size_t>(std::countr_zero(halves[1])) / 8;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == LF || text[at] == CR || text[at] == CTRL_Z) return at;
  }
  return text.size();
}

}  // namespace

bool TextLines::next(std::string_view& line) {
  if (ended_ || at_ == text_.size()) return false;
  const size_t stop = firstBreak(text_, at_);
  line = text_.substr(at_, stop - at_);
  at_ = stop;
  if (at_ == text_.size()) return true;
  const char ending = text_[at_];
  if (ending == CTRL_Z) {
    ended_ = true;
    return !line.empty();
  }
  ++at_;
  if (ending == CR && at_ < text_.size() && text_[at_] == LF) ++at_;
  return true;
}

}  // namespace lptpick
