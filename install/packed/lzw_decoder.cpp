#include "install/packed/lzw_decoder.h"

#include <cstring>
#include <new>

#include "install/packed/code_stream.h"
#include "install/packed/lzw_codes.h"

namespace install {
namespace {

// Output gathers in the window and goes to the sink when the window is full; the newest
// KEEP_BYTES stay, so most strings are copied from the window in one piece.
constexpr size_t WINDOW_BYTES = size_t{1} << 18;
constexpr size_t KEEP_BYTES = size_t{1} << 17;
// The longest string: the most the window must have room for at a time.
constexpr size_t LONGEST_OUTPUT = MAX_STRING_BYTES;
static_assert(KEEP_BYTES >= LONGEST_OUTPUT);
// Strings are copied in pieces of this many bytes, so the window has this much more room
// after the longest string: the last piece may run on past the string's end.
constexpr size_t PIECE = 16;

// Copies `length` bytes from earlier in the window. The bytes copied past `length` are
// garbage that later output overwrites; the ones that count always come from before `to`,
// as a string stands wholly before the place it is written to.
inline void copyPieces(uint8_t* to, const uint8_t* from, size_t length) {
  for (size_t done = 0; done < length; done += PIECE) {
    uint8_t piece[PIECE];
    std::memcpy(piece, from + done, PIECE);
    std::memcpy(to + done, piece, PIECE);
  }
}

// One member's decoding.
class Expansion {
 public:
  Expansion(LzwDecoder& decoder, ByteSource& source, ByteSink& sink)
      : dictionary_(decoder.dictionary), maxWidth_(decoder.maxWidth), window_(decoder.window.data()), reader_(source),
        sink_(sink) {}

  LzwOutcome run() {
    for (;;) {
      width_ = START_WIDTH;
      next_ = FIRST_ENTRY;
      uint32_t code = 0;
      if (!reader_.read(width_, code)) return LzwOutcome::StreamCut;
      if (code == END_OF_STREAM) return finish();
      if (code >= LITERAL_COUNT) return LzwOutcome::NotALiteral;
      makeRoom();
      window_[position_] = static_cast<uint8_t>(code);
      ++position_;
      old_ = code;
      oldLength_ = 1;
      oldFirst_ = static_cast<uint8_t>(code);
      const LzwOutcome outcome = runDictionary();
      if (outcome != LzwOutcome::Complete) return outcome;
      if (ended_) return finish();
    }
  }

 private:
  // Codes up to the end code (ended_) or a reset (Complete, not ended_).
  LzwOutcome runDictionary() {
    for (;;) {
      uint32_t code = 0;
      if (!reader_.read(width_, code)) return LzwOutcome::StreamCut;
      if (code == END_OF_STREAM) {
        ended_ = true;
        return LzwOutcome::Complete;
      }
      if (code == FLUSH_CODE) return LzwOutcome::Complete;
      if (code == BUMP_CODE) {
        if (++width_ > maxWidth_) return LzwOutcome::WidthBeyondMaximum;
        continue;
      }
      if (code > next_) return LzwOutcome::CodeBeyondNextEntry;
      if (next_ > LAST_ENTRY) return LzwOutcome::DictionaryOverflow;
      const LzwOutcome outcome = putString(code);
      if (outcome != LzwOutcome::Complete) return outcome;
    }
  }

  // Writes the string of `code` and makes the next entry: the old string and this one's
  // first byte.
  LzwOutcome putString(uint32_t code) {
    makeRoom();
    uint8_t* const at = window_ + position_;
    size_t length = 1;
    uint8_t first = static_cast<uint8_t>(code);
    if (code < LITERAL_COUNT) {
      *at = first;
    } else if (code == next_) {
      // The entry being made: the old string and its own first byte, one link longer than
      // the old string.
      length = oldLength_ + 1;
      if (length > MAX_STRING_BYTES) return LzwOutcome::ExpansionTooLong;
      first = oldFirst_;
      copyPieces(at, at - oldLength_, oldLength_);
      at[oldLength_] = first;
    } else {
      length = dictionary_.length[code];
      if (length > MAX_STRING_BYTES) return LzwOutcome::ExpansionTooLong;
      first = copyString(code, at, length);
    }
    const uint16_t entry = static_cast<uint16_t>(next_++);
    dictionary_.prefix[entry] = static_cast<uint16_t>(old_);
    dictionary_.appended[entry] = first;
    dictionary_.length[entry] = static_cast<uint16_t>(oldLength_ + 1);
    dictionary_.start[entry] = base_ + position_ - oldLength_;
    old_ = code;
    oldLength_ = length;
    oldFirst_ = first;
    position_ += length;
    return LzwOutcome::Complete;
  }

  // A string still in the window is copied from where it last stood; an older one is
  // spelled out backwards along its links, and from then on stands here.
  uint8_t copyString(uint32_t code, uint8_t* at, size_t length) {
    const uint64_t start = dictionary_.start[code];
    if (start >= base_) {
      const uint8_t* from = window_ + (start - base_);
      copyPieces(at, from, length);
      return *from;
    }
    uint8_t* end = at + length;
    uint32_t link = code;
    while (link >= FIRST_ENTRY) {
      *--end = dictionary_.appended[link];
      link = dictionary_.prefix[link];
    }
    *--end = static_cast<uint8_t>(link);
    dictionary_.start[code] = base_ + position_;
    return static_cast<uint8_t>(link);
  }

  void makeRoom() {
    if (position_ + LONGEST_OUTPUT <= WINDOW_BYTES) return;
    send();
    const size_t kept = KEEP_BYTES;
    std::memmove(window_, window_ + position_ - kept, kept);
    base_ += position_ - kept;
    position_ = kept;
    sent_ = kept;
  }

  void send() {
    if (position_ > sent_) sink_.write(std::span<const uint8_t>(window_ + sent_, position_ - sent_));
    sent_ = position_;
  }

  LzwOutcome finish() {
    send();
    return LzwOutcome::Complete;
  }

  LzwDictionary& dictionary_;
  const int maxWidth_;
  uint8_t* const window_;
  CodeReader reader_;
  ByteSink& sink_;
  int width_ = START_WIDTH;
  uint32_t next_ = FIRST_ENTRY;
  uint32_t old_ = 0;
  size_t oldLength_ = 0;
  uint8_t oldFirst_ = 0;
  bool ended_ = false;
  uint64_t base_ = 0;    // member output position of window_[0]
  size_t position_ = 0;  // where the next byte goes in the window
  size_t sent_ = 0;      // the window's bytes before this have gone to the sink
};

}  // namespace

int lzwBegin(LzwDecoder& decoder, int maxWidth) {
  if (maxWidth < SMALLEST_MAX_WIDTH || maxWidth > MAX_WIDTH) return LZW_WIDTH_REFUSED;
  try {
    decoder.dictionary.prefix.assign(DICTIONARY_SLOTS, 0);
    decoder.dictionary.appended.assign(DICTIONARY_SLOTS, 0);
    decoder.dictionary.length.assign(DICTIONARY_SLOTS, 0);
    decoder.dictionary.start.assign(DICTIONARY_SLOTS, 0);
    decoder.window.assign(WINDOW_BYTES + PIECE, 0);
  } catch (const std::bad_alloc&) {
    lzwEnd(decoder);
    return LZW_NO_MEMORY;
  }
  decoder.maxWidth = maxWidth;
  return LZW_READY;
}

LzwOutcome lzwExpand(LzwDecoder& decoder, ByteSource& source, ByteSink& sink) {
  return Expansion(decoder, source, sink).run();
}

void lzwEnd(LzwDecoder& decoder) { decoder = LzwDecoder{}; }

}  // namespace install
