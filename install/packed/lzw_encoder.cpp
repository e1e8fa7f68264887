#include "install/packed/lzw_encoder.h"

#include <algorithm>

#include "install/packed/lzw_codes.h"

namespace install {
namespace {

constexpr uint32_t FREE_SLOT = 0;
constexpr uint16_t NO_PAIR = 0;
constexpr size_t PAIRS = size_t{1} << 16;

}  // namespace

LzwEncoder::LzwEncoder(ByteSink& sink)
    : writer_(sink), slotKeys_(DICTIONARY_SLOTS, FREE_SLOT), slotCodes_(DICTIONARY_SLOTS, 0),
      pairCodes_(PAIRS, NO_PAIR) {
  reset();
}

void LzwEncoder::reset() {
  std::fill(slotKeys_.begin(), slotKeys_.end(), FREE_SLOT);
  std::fill(pairCodes_.begin(), pairCodes_.end(), NO_PAIR);
  width_ = START_WIDTH;
  next_ = FIRST_ENTRY;
}

// One pass over the bytes with the string kept in locals: every byte costs a lookup, and
// this loop is all the packer does.
void LzwEncoder::put(std::span<const uint8_t> bytes) {
  auto byte = bytes.begin();
  if (byte == bytes.end()) return;
  if (string_ < 0) {
    string_ = *byte++;
    stringLength_ = 1;
  }
  // Locals, as the writer's byte stores could otherwise touch any member.
  uint32_t string = static_cast<uint32_t>(string_);
  int stringLength = stringLength_;
  uint32_t next = next_;
  int width = width_;
  uint32_t* const keys = slotKeys_.data();
  uint16_t* const codes = slotCodes_.data();
  uint16_t* const pairs = pairCodes_.data();
  for (; byte != bytes.end(); ++byte) {
    const uint8_t c = *byte;
    if (string < LITERAL_COUNT) {
      uint16_t& pair = pairs[(string << 8) | c];
      if (pair != NO_PAIR) {
        string = pair;
        ++stringLength;
        continue;
      }
      pair = static_cast<uint16_t>(next);
    } else {
      // The probe: index = (byte << 6) XOR string, then steps of 18041 - index downwards
      // (1 from index 0), round the table, to a free slot or the entry itself.
      const uint32_t key = ((string << 8) | c) + 1;
      int index = static_cast<int>((uint32_t{c} << 6) ^ string);
      const int step = index == 0 ? 1 : DICTIONARY_SLOTS - index;
      uint32_t found = 0;
      while ((found = keys[index]) != key && found != FREE_SLOT) {
        index -= step;
        index += (index >> 31) & DICTIONARY_SLOTS;  // round the table without a branch
      }
      if (found == key && stringLength < MAX_STRING_BYTES) {
        string = codes[index];
        ++stringLength;
        continue;
      }
      if (found != key) {
        keys[index] = key;
        codes[index] = static_cast<uint16_t>(next);
      }
    }
    ++next;
    writer_.write(string, width);
    string = c;
    stringLength = 1;
    if (next > LAST_ENTRY) {
      writer_.write(FLUSH_CODE, width);
      reset();
      next = next_;
      width = width_;
    } else if (next > (1u << width) - 1) {
      writer_.write(BUMP_CODE, width);
      ++width;
    }
  }
  string_ = static_cast<int32_t>(string);
  stringLength_ = stringLength;
  next_ = next;
  width_ = width;
}

void LzwEncoder::finish() {
  if (string_ >= 0) writer_.write(static_cast<uint32_t>(string_), width_);
  writer_.write(END_OF_STREAM, width_);
  writer_.write(0, width_);
  writer_.finish();
}

void lzwCompress(std::span<const uint8_t> bytes, ByteSink& sink) {
  LzwEncoder encoder(sink);
  encoder.put(bytes);
  encoder.finish();
}

}  // namespace install
