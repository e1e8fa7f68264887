#pragma once
// Codes packed most significant bit first: a code starts where the one before it ended
// and runs on into the high bits of the next byte when it does not end on a byte
// boundary. Each member's stream starts on a fresh byte, with an empty bit buffer.

#include <array>
#include <cstdint>

#include "install/packed/byte_stream.h"

namespace install {

class CodeReader {
 public:
  explicit CodeReader(ByteSource& source) : source_(source) {}

  // The next code of `width` bits (9-14). Bytes are taken one at a time, only as far as
  // the code needs, so the stream's last byte is the one that holds its end code's last
  // bit. False when the bytes end first.
  bool read(int width, uint32_t& code) {
    while (bits_ < width) {
      const int byte = source_.next();
      if (byte < 0) return false;
      buffer_ = (buffer_ << 8) | static_cast<uint32_t>(byte);
      bits_ += 8;
    }
    bits_ -= width;
    code = (buffer_ >> bits_) & ((1u << width) - 1);
    buffer_ &= (1u << bits_) - 1;
    return true;
  }

 private:
  ByteSource& source_;
  uint32_t buffer_ = 0;
  int bits_ = 0;
};

class CodeWriter {
 public:
  explicit CodeWriter(ByteSink& sink) : sink_(sink) {}
  CodeWriter(const CodeWriter&) = delete;
  CodeWriter& operator=(const CodeWriter&) = delete;

  void write(uint32_t code, int width) {
    // Bits gather at the low end of the accumulator and leave it 32 at a time; the bits
    // above the live ones are never looked at.
    buffer_ = (buffer_ << width) | code;
    bits_ += width;
    if (bits_ < 32) return;
    bits_ -= 32;
    const auto word = static_cast<uint32_t>(buffer_ >> bits_);
    block_[used_] = static_cast<uint8_t>(word >> 24);
    block_[used_ + 1] = static_cast<uint8_t>(word >> 16);
    block_[used_ + 2] = static_cast<uint8_t>(word >> 8);
    block_[used_ + 3] = static_cast<uint8_t>(word);
    used_ += 4;
    if (used_ == block_.size()) sendBlock();
  }

  // Sends the whole bytes written; the bits of a byte begun but not filled are dropped.
  void finish();

 private:
  void sendBlock();

  ByteSink& sink_;
  uint64_t buffer_ = 0;
  int bits_ = 0;
  std::array<uint8_t, 8192> block_{};
  size_t used_ = 0;
};

}  // namespace install
