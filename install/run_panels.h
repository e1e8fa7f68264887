#pragma once
// The error and question panels of a run, and the end every fatal answer leads to. A panel
// is asked for by a code; its texts come from the script's message table, its codes,
// layout and keys are the engine's.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "install/install_run.h"
#include "install/screen/panels.h"

namespace install {

// Shows the panel of `code` with `text` (cut to 70 characters) and waits for an answer;
// the screen under it is restored before it returns.
uint16_t showInstallPanel(InstallRun& run, uint16_t code, std::string_view text);

// Colours 7 on 0, a cleared screen, the cursor shown, and the end of the program (exit
// code 0), leaving the line of the panel whose answer led here ("Access denied (code 15)")
// to be told once the terminal is restored. Open windows, the action log and half-written
// files stay as they are.
[[noreturn]] void quitInstall(InstallRun& run);

// A notice of the engine's own in the panels' place and shape, for what no message of the
// script covers (a damaged script, a restart the host is not asked for, a step this
// engine does not carry out): a title, three lines and a prompt; waits for a key.
void showEngineNotice(InstallRun& run, std::string_view title, const std::array<std::string, 3>& lines,
                      std::string_view prompt);

}  // namespace install
