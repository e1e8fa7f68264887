#pragma once
// The error and question panels as the screen shows them: their layout, codes and the keys
// that answer them. What a panel says comes from the script (see install/run_panels.h).

#include <array>
#include <cstdint>
#include <string>

#include "install/screen/screen_layer.h"
#include "platform/keyboard.h"

namespace install {

// Answers of a panel.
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

// What a panel shows: a title, three lines and a prompt.
struct PanelTexts {
  std::string title;
  std::array<std::string, 3> lines;
  std::string prompt;
};

// The keys that answer yes and no, as the script set them.
struct PanelKeys {
  uint8_t yesKey;
  uint8_t noKey;
};

// Opens the panel with its texts; the caller closes it.
WindowRecord openPanel(ScreenLayer& layer, const PanelTexts& texts);

// The panel's code in its corner, and for a full disk the bytes needed in its top frame.
void showPanelCode(ScreenLayer& layer, uint16_t code);
void showNeededBytes(ScreenLayer& layer, int32_t neededBytes);

// The answer a key gives the panel of `code`, whose prompt is message `promptEntry`;
// ANSWER_NONE when the key answers nothing. An extended key counts as its character, 0.
uint16_t answerTo(PanelKeys keys, uint16_t code, int promptEntry, platform::KeyEvent event);

}  // namespace install
