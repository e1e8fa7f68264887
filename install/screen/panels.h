#pragma once
// The error and question panels, and the end every fatal answer leads to. A panel is asked
// for by a code; its texts come from the script's message table, its codes, layout and
// keys are the engine's.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "install/install_run.h"

namespace install {

// Answers of showInstallPanel.
inline constexpr uint16_t ANSWER_NONE = 0;  // no panel was shown (code 0)
inline constexpr uint16_t ANSWER_RETRY = 227;
inline constexpr uint16_t ANSWER_QUIT = 228;
inline constexpr uint16_t ANSWER_YES = 229;
inline constexpr uint16_t ANSWER_NO = 230;

// The engine's own panel codes; below them are the DOS and file error numbers.
inline constexpr uint16_t PANEL_FILE_NOT_FOUND = 2;
inline constexpr uint16_t PANEL_ACCESS_DENIED = 5;
inline constexpr uint16_t PANEL_DISK_WRITE_ERROR = 101;
inline constexpr uint16_t PANEL_PRINTER_ERROR = 160;
inline constexpr uint16_t PANEL_PROGRAM_NOT_FOUND = 220;
inline constexpr uint16_t PANEL_NOT_ENOUGH_SPACE = 221;
inline constexpr uint16_t PANEL_LABEL_MISMATCH = 222;
inline constexpr uint16_t PANEL_PACKED_FILE_DAMAGED = 223;
inline constexpr uint16_t PANEL_NOT_ENOUGH_MEMORY = 224;
inline constexpr uint16_t PANEL_DOS_TOO_OLD = 225;
inline constexpr uint16_t PANEL_FILE_EXISTS = 226;
inline constexpr uint16_t PANEL_DIRECTORY_EXISTS = 227;

// Shows the panel of `code` with `text` (cut to 70 characters) and waits for an answer;
// the screen under it is restored before it returns.
uint16_t showInstallPanel(InstallRun& run, uint16_t code, std::string_view text);

// Colours 7 on 0, a cleared screen, the cursor shown, and the end of the program (exit
// code 0). Open windows, the action log and half-written files stay as they are.
[[noreturn]] void quitInstall(InstallRun& run);

// A notice of the engine's own in the panels' place and shape, for what no message of the
// script covers (a damaged script, a restart the host is not asked for, a step this
// engine does not carry out): a title, three lines and a prompt; waits for a key.
void showEngineNotice(InstallRun& run, std::string_view title, const std::array<std::string, 3>& lines,
                      std::string_view prompt);

}  // namespace install
