/*
 * Checks that the copy, modify and menu blocks of a script are properly closed. slotOpcodes takes
 * one opcode byte per slot from the image; blockProblem looks up the block role of the step in a
 * slot and searches the slots after it. Menus go to menuProblem, the other blocks through the
 * BLOCK_ENDS table.
 */
#include "tools/script_language/block_rules.h"

#include "install/image/opcode_table.h"

namespace script_language {
namespace {

using install::BlockRole;

// An opcode the table does not know gets BlockRole::None, so it ends a run of menu items and
// closes no block.
BlockRole roleOf(uint8_t opcode) {
  const install::OpcodeInfo* info = install::findOpcode(opcode);
  return info ? info->role : BlockRole::None;
}

struct BlockEnd {
  BlockRole begin;
  BlockRole end;
  std::string_view beginName;
  std::string_view endName;
};

constexpr std::array BLOCK_ENDS = {
    BlockEnd{BlockRole::CopyBegin, BlockRole::CopyEnd, "COPY_BEGIN", "COPY_END"},
    BlockEnd{BlockRole::ModifyBegin, BlockRole::ModifyEnd, "MODIFY_BEGIN", "MODIFY_END"},
};

std::optional<std::string> menuProblem(const SlotOpcodes& opcodes, int slot) {
  int next = slot + 1;
  while (next < install::INSTRUCTION_COUNT && roleOf(opcodes[next]) == BlockRole::MenuItem) ++next;
  // With MENU_BEGIN in slot 5 and items in 6 to 8, next stops at 9 and items is 9 - 5 - 1 = 3.
  const int items = next - slot - 1;
  if (items == 0) return "MENU_BEGIN needs at least one MENU_ITEM after it";
  if (items > MENU_ITEM_LIMIT) {
    return "a menu shows at most ten items; this one has " + std::to_string(items);
  }
  // Items may run up to the last slot, so the bound is tested before opcodes[next] is read.
  if (next == install::INSTRUCTION_COUNT || roleOf(opcodes[next]) != BlockRole::MenuEnd) {
    return "MENU_BEGIN's items are not followed by MENU_END (the step after them would never run)";
  }
  return std::nullopt;
}

}  // namespace

SlotOpcodes slotOpcodes(const install::ScriptImage& image) {
  SlotOpcodes opcodes{};
  for (int slot = 0; slot < install::INSTRUCTION_COUNT; ++slot) {
    opcodes[slot] = image.instruction(slot * install::INSTRUCTION_SIZE).opcode;
  }
  return opcodes;
}

std::optional<std::string> blockProblem(const SlotOpcodes& opcodes, int slot) {
  const BlockRole role = roleOf(opcodes[slot]);
  if (role == BlockRole::MenuBegin) return menuProblem(opcodes, slot);
  for (const auto& block : BLOCK_ENDS) {
    if (role != block.begin) continue;
    // The first matching end settles it, whatever steps lie between.
    for (int next = slot + 1; next < install::INSTRUCTION_COUNT; ++next) {
      if (roleOf(opcodes[next]) == block.end) return std::nullopt;
    }
    return std::string(block.beginName) + " has no " + std::string(block.endName) + " after it";
  }
  return std::nullopt;
}

}  // namespace script_language
