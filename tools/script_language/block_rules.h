#pragma once
// What makes a copy, edit or menu block whole: the engine runs a block until its end step
// (to the end of the instruction area when there is none), and a menu's items until the
// first step that is not an item, which it then passes over unexecuted.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "install/image/script_image.h"

namespace script_language {

// The opcode byte of every instruction slot, in program-counter order (FFh for a spare).
using SlotOpcodes = std::array<uint8_t, install::INSTRUCTION_COUNT>;
SlotOpcodes slotOpcodes(const install::ScriptImage& image);

inline constexpr int MENU_ITEM_LIMIT = 10;

// What is wrong with the block that the step in `slot` begins, if anything.
std::optional<std::string> blockProblem(const SlotOpcodes& opcodes, int slot);

}  // namespace script_language
