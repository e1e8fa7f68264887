#pragma once
// Code streams built by hand for known-answer and damage tests: codes of given widths laid
// down bit by bit, most significant bit first, independently of the packer's writer; and
// whole packed files for the tests that extract them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/packed/byte_stream.h"
#include "install/packed/lzw_codes.h"
#include "install/packed/lzw_encoder.h"
#include "install/packed/packed_container.h"

namespace install::testing {

struct WidthCode {
  uint32_t code;
  int width;
};

// The whole bytes of the codes; the bits of a last byte begun are dropped, as the packer
// drops them.
inline std::string packCodes(const std::vector<WidthCode>& codes) {
  std::vector<bool> bits;
  for (const WidthCode& c : codes) {
    for (int bit = c.width - 1; bit >= 0; --bit) bits.push_back(((c.code >> bit) & 1) != 0);
  }
  bits.resize(bits.size() / 8 * 8);
  std::string bytes(bits.size() / 8, '\0');
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i]) bytes[i / 8] = static_cast<char>(static_cast<uint8_t>(bytes[i / 8]) | (0x80 >> (i % 8)));
  }
  return bytes;
}

// Codes as a decoder counts them: each code after a dictionary's first makes an entry,
// and a widen code goes in where the packer puts one.
class StreamBuilder {
 public:
  explicit StreamBuilder(uint32_t firstLiteral) { codes_.push_back({firstLiteral, width_}); }

  // A data code (a literal or an entry, the one being made included).
  StreamBuilder& add(uint32_t code) {
    // The packer is one entry ahead of the decoder, and widens after the code that made
    // that entry, when another code follows.
    if (next_ + 1 > (1u << width_) - 1 && width_ < MAX_WIDTH) {
      codes_.push_back({BUMP_CODE, width_});
      ++width_;
    }
    codes_.push_back({code, width_});
    ++next_;
    return *this;
  }
  StreamBuilder& raw(uint32_t code) {
    codes_.push_back({code, width_});
    return *this;
  }
  uint32_t nextEntry() const { return next_; }
  int width() const { return width_; }
  // The end code and the zero code after it.
  std::string ended() {
    codes_.push_back({END_OF_STREAM, width_});
    codes_.push_back({0, width_});
    return packCodes(codes_);
  }
  // As it stands, with no end code.
  std::string cut() const { return packCodes(codes_); }
  // A reset: the flush code, then 9 bits and a fresh dictionary; a literal comes next.
  StreamBuilder& flush(uint32_t literal) {
    codes_.push_back({FLUSH_CODE, width_});
    width_ = START_WIDTH;
    next_ = FIRST_ENTRY;
    codes_.push_back({literal, width_});
    return *this;
  }

 private:
  std::vector<WidthCode> codes_;
  int width_ = START_WIDTH;
  uint32_t next_ = FIRST_ENTRY;
};

// Codes that are each the entry being made, so each string is one byte longer than the
// last: entry 259 + j spells j + 2 bytes of 'a'. The last code is entry 4258, of 4001
// bytes, 4000 links: the longest a string may be. Entry 4259, the next to be made, would
// be the first of 4001 links.
inline StreamBuilder longStrings() {
  StreamBuilder builder('a');
  for (uint32_t entry = FIRST_ENTRY; entry < FIRST_ENTRY + 4000; ++entry) builder.add(entry);
  return builder;
}

// Literals only, until the dictionary has no entry left to make.
inline StreamBuilder fullDictionary() {
  StreamBuilder builder('a');
  while (builder.nextEntry() <= LAST_ENTRY) builder.add('b');
  return builder;
}

// A literal and six widen codes, the last of them past 14 bits.
inline std::string sixWidenCodes() {
  std::vector<WidthCode> codes = {{'a', 9}};
  for (int width = 9; width <= 14; ++width) codes.push_back({BUMP_CODE, width});
  codes.push_back({'b', 15});
  return packCodes(codes);
}

// The first `count` bytes of a sequence in which no two neighbours ever stand side by side
// twice (up to 65537 bytes), so the packer writes one literal code for every byte and the
// widths and resets fall at known places.
inline std::string distinctPairs(size_t count) {
  std::string bytes;
  for (int first = 0; first < 256 && bytes.size() < count; ++first) {
    bytes += static_cast<char>(first);
    for (int second = first + 1; second < 256; ++second) {
      bytes += static_cast<char>(first);
      bytes += static_cast<char>(second);
    }
  }
  bytes += '\0';
  bytes.resize(count);
  return bytes;
}

// The packer's stream of `data`.
inline std::string packerStream(std::string_view data) {
  StringSink sink;
  lzwCompress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), sink);
  return sink.bytes();
}

// A packed install file of these members (stored name, bytes), as the packer writes it.
using PackedMembers = std::vector<std::pair<std::string, std::string>>;
inline std::string packedFile(const PackedMembers& members) {
  StringSink sink;
  for (const auto& [name, data] : members) {
    writeMember(sink, name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  }
  return sink.bytes();
}

}  // namespace install::testing
