#pragma once
// Calls, returns and jumps. A transfer sets the program counter 4 short of its target,
// so that the main loop's step onwards lands on it.

#include <optional>

#include "install/install_run.h"

namespace install {

// Reads a two-byte target from the operands.
int readTarget(InstallRun& run);
// Makes `target` the next instruction. A target that is no instruction (outside the
// instruction area, or between two) can only come from a damaged script: INSTALL says so
// and quits rather than run wild.
void jumpTo(InstallRun& run, int target);
// The call rule: below the depth limit, read the target, keep the calling instruction's
// pc in the next return slot and jump; at the limit the call is passed over unread.
// Deliberate: a script that uses CALL as a plain jump, as the product's does, only ever
// goes deeper, and past four calls its jumps are passed over as they were on the PC.
void pushCallAndJump(InstallRun& run);
// A menu's call: the depth grows to the limit at most (the last slot is then
// overwritten, deliberately, unlike CALL's) and the slot keeps `returnTo`, the instruction
// that ended the item list.
void menuCall(InstallRun& run, int target, int returnTo);

}  // namespace install
