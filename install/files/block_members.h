#pragma once
// The member steps of a copy or edit block, read one by one after the block's begin step,
// as the main loop reads steps. The program counter is left on the end step, which the
// main loop then steps over; a block without one ends at the end of the instruction area.

#include <array>
#include <cstdint>

#include "install/image/opcode_table.h"
#include "install/install_run.h"

namespace install {

template <class Block>
struct BlockMember {
  Opcode code;
  void (*act)(InstallRun& run, Block& block);
};

// Acts on each member the table has a row for; any other step is passed over unread.
template <class Block, size_t N>
void runBlockMembers(InstallRun& run, Opcode end, const std::array<BlockMember<Block>, N>& members, Block& block) {
  auto& pc = run.state.programCounter;
  for (pc += INSTRUCTION_SIZE; pc < INSTRUCTION_AREA_SIZE; pc += INSTRUCTION_SIZE) {
    run.reader.loadInstruction(pc);
    const uint8_t opcode = run.reader.opcode();
    if (opcode == static_cast<uint8_t>(end)) return;
    for (const auto& member : members) {
      if (static_cast<uint8_t>(member.code) == opcode) member.act(run, block);
    }
  }
}

}  // namespace install
