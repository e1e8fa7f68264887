#pragma once
// Writing entries of a script image byte by byte, for tests that build an image by hand.

#include <algorithm>
#include <string_view>

#include "install/image/script_image.h"

namespace install::testing_image {

// An entry's bytes after its length byte: `bytes`, then filler to the end of the entry.
inline void setStringBytes(ScriptImage& image, int entry, std::string_view bytes) {
  auto* at = image.bytes().data() + STRING_TABLE_OFFSET + entry * STRING_ENTRY_SIZE + 1;
  std::fill_n(at, TEXT_LENGTH, TEXT_FILLER);
  std::copy(bytes.begin(), bytes.end(), at);
}

inline void setMessageBytes(ScriptImage& image, int entry, std::string_view bytes) {
  auto* at = image.bytes().data() + MESSAGE_TABLE_OFFSET + entry * MESSAGE_ENTRY_SIZE + 1;
  std::fill_n(at, MESSAGE_LENGTH, TEXT_FILLER);
  std::copy(bytes.begin(), bytes.end(), at);
}

inline void setInstruction(ScriptImage& image, int programCounter, Instruction instruction) {
  auto* at = image.bytes().data() + INSTRUCTION_AREA_OFFSET + programCounter;
  at[0] = instruction.opcode;
  at[1] = instruction.operandHigh;
  at[2] = instruction.operandLow;
  at[3] = instruction.stringStart;
}

inline void setPoolBytes(ScriptImage& image, int entry, std::initializer_list<uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), image.bytes().begin() + OPERAND_POOL_OFFSET + entry);
}

}  // namespace install::testing_image
