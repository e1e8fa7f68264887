/*
 * Cuts a text into lines from a mask of its break bytes: next() takes the stop from nextBreak(),
 * hands out the view before it and steps over the line end, while nextBreak() fetches a new mask
 * once the position has left the current block.
 */
#include "lptpick/text_lines.h"

#include <bit>

#include "lptpick/block_masks.h"

namespace lptpick {
namespace {

constexpr size_t BLOCK = MASK_BLOCK;

uint64_t breaksAt(std::string_view text, size_t at) { return blockMasksAt(text, at).breaks(); }

}  // namespace

TextLines::TextLines(std::string_view text) : text_(text), breaks_(breaksAt(text, 0)) {}

// The first break from `at_`, or the text's length.
size_t TextLines::nextBreak() {
  size_t from = at_;
  for (;;) {
    if (from - blockAt_ < BLOCK) {
      // Breaks before `from` are shifted out: with the block at 64, `from` 70 and a break at 75,
      // bit 11 becomes bit 5, and 70 + 5 is 75.
      const uint64_t ahead = breaks_ >> (from - blockAt_);
      if (ahead != 0) return from + static_cast<size_t>(std::countr_zero(ahead));
      from = blockAt_ + BLOCK;
    }
    if (from >= text_.size()) return text_.size();
    blockAt_ = from - from % BLOCK;
    breaks_ = breaksAt(text_, blockAt_);
  }
}

bool TextLines::next(std::string_view& line) {
  if (ended_ || at_ == text_.size()) return false;
  const size_t stop = nextBreak();
  line = std::string_view(text_.data() + at_, stop - at_);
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
