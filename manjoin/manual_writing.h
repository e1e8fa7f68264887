#pragma once
// Writing the joined manual with its progress report, then the closing screen.

#include "manjoin/manjoin_run.h"
#include "manjoin/target_paths.h"

namespace manjoin {

// Ends the program: with the closing screen once ZORTASW.DOC is in place, or with the
// reason it is not, the partial output removed and an earlier ZORTASW.DOC kept.
[[noreturn]] void writeJoinedManual(ManjoinRun& run, const TargetPaths& target);

}  // namespace manjoin
