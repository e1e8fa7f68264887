#pragma once
// Writing the joined manual with its progress report, then the closing screen.

#include <string>

#include "console/console.h"
#include "manjoin/manjoin_run.h"
#include "manjoin/target_paths.h"

namespace manjoin {

// Ends the program: with the closing screen once ZORTASW.DOC is in place, or with the
// reason it is not, the partial output removed and an earlier ZORTASW.DOC kept.
[[noreturn]] void writeJoinedManual(ManjoinRun& run, const TargetPaths& target);

// The frame of the progress report, which the closing screen draws again over it: style 4
// with shadow, columns 15 to 65, rows 4 to 12.
void drawReportFrame(console::Console& console, int fore, int back, const std::string& title);

}  // namespace manjoin
