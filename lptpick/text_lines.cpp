#include "lptpick/text_lines.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lptpick {
namespace {

constexpr char CR = 13, LF = 10, CTRL_Z = 26;
constexpr size_t BLOCK = 64;

// The breaks of the block at `at`; past the text's end there are none.
uint64_t breaksAt(std::string_view text, size_t at) {
  const char* block = text.data() + at;
  char tail[BLOCK] = {};
  if (text.size() - at < BLOCK) {
    std::copy(text.begin() + static_cast<ptrdiff_t>(at), text.end(), tail);
    block = tail;
  }
  uint64_t breaks = 0;
#if defined(__x86_64__)
  // Every x86-64 has SSE2.
  for (size_t part = 0; part < BLOCK / 16; ++part) {
    const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(piece, _mm_set1_epi8(LF)), _mm_cmpeq_epi8(piece, _mm_set1_epi8(CR))),
                     _mm_cmpeq_epi8(piece, _mm_set1_epi8(CTRL_Z)));
    breaks |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hits))) << (part * 16);
  }
#else
  for (size_t byte = 0; byte < BLOCK; ++byte) {
    const char c = block[byte];
    breaks |= static_cast<uint64_t>(c == LF || c == CR || c == CTRL_Z) << byte;
  }
#endif
  return breaks;
}

}  // namespace

TextLines::TextLines(std::string_view text) : text_(text), breaks_(breaksAt(text, 0)) {}

// The first break from `at_`, or the text's length.
size_t TextLines::nextBreak() {
  size_t from = at_;
  for (;;) {
    if (from - blockAt_ < BLOCK) {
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
