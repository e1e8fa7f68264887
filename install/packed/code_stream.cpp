/*
 * Passes gathered code bytes to the sink, in full blocks and a final remainder.
 */
#include "install/packed/code_stream.h"

namespace install {

void CodeWriter::sendBlock() {
  sink_.write(std::span<const uint8_t>(block_.data(), used_));
  used_ = 0;
}

void CodeWriter::finish() {
  // Fewer than 32 bits wait here: of 13, one byte goes out and 5 bits are dropped.
  for (; bits_ >= 8; bits_ -= 8) {
    block_[used_++] = static_cast<uint8_t>(buffer_ >> (bits_ - 8));
    if (used_ == block_.size()) sendBlock();
  }
  if (used_ > 0) sendBlock();
  buffer_ = 0;
  bits_ = 0;
}

}  // namespace install
