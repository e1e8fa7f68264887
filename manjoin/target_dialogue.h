#pragma once
// The dialogue that settles where ZORTASW.DOC goes: drive (with the floppy space check),
// directory (made when missing), and the question before an existing file is replaced.

#include "manjoin/manjoin_run.h"
#include "manjoin/target_paths.h"

namespace manjoin {

// Returns the settled target; every way out of the dialogue ends the program instead.
TargetPaths runTargetDialogue(ManjoinRun& run);

}  // namespace manjoin
