#pragma once
// Where a step's operands and texts go when the source does not say: right after those of
// the steps before it, as this product's image lays them. A step that reads none of one
// kind leaves that kind's cursor where it is, and a step placed elsewhere moves the cursor
// only forward, past its own.

#include <algorithm>
#include <array>
#include <cstdint>

#include "install/image/opcode_table.h"

namespace script_language {

struct LayoutCursor {
  int operand = 0;
  int string = 0;

  // The operand start's two instruction bytes for the cursor's pool entry.
  std::array<uint8_t, 2> operandBytes() const { return install::pairOf(operand); }

  void advance(int operandStart, int operandCount, int stringStart, int stringCount) {
    if (operandCount > 0) operand = std::max(operand, operandStart + operandCount);
    if (stringCount > 0) string = std::max(string, stringStart + stringCount);
  }
};

}  // namespace script_language
