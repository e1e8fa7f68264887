#include "install/screen/panel_codes.h"

#include <array>

namespace install {
namespace {

struct PanelCodeRow {
  uint16_t code;
  PanelGroup group;
};

// Aligned by hand: one code a row, its meaning beside it.
// clang-format off
constexpr std::array PANEL_CODES = {
    PanelCodeRow{2, {11, PROMPT_QUIT, true}},             // file not found
    PanelCodeRow{3, {15, PROMPT_QUIT, false}},            // path not found
    PanelCodeRow{4, {23, PROMPT_QUIT, false}},            // too many open files
    PanelCodeRow{5, {19, PROMPT_QUIT, false}},            // access denied
    PanelCodeRow{15, {19, PROMPT_QUIT, false}},           // invalid drive
    PanelCodeRow{101, {27, PROMPT_QUIT, false}},          // disk write error
    PanelCodeRow{150, {31, PROMPT_RETRY_OR_QUIT, false}}, // disk is write-protected
    PanelCodeRow{103, {35, PROMPT_RETRY_OR_QUIT, false}}, // file not open
    PanelCodeRow{152, {35, PROMPT_RETRY_OR_QUIT, false}}, // drive not ready
    PanelCodeRow{154, {39, PROMPT_QUIT, false}},          // data error
    PanelCodeRow{156, {39, PROMPT_QUIT, false}},          // seek error
    PanelCodeRow{157, {39, PROMPT_QUIT, false}},          // media type not recognised
    PanelCodeRow{158, {39, PROMPT_QUIT, false}},          // sector not found
    PanelCodeRow{160, {75, PROMPT_ANY_KEY, false}},       // device write fault (printing)
    PanelCodeRow{220, {43, PROMPT_QUIT, true}},           // program to run not found
    PanelCodeRow{221, {47, PROMPT_QUIT, false}},          // not enough free disk space
    PanelCodeRow{222, {51, PROMPT_RETRY_OR_QUIT, true}},  // source disk label does not match
    PanelCodeRow{223, {55, PROMPT_QUIT, false}},          // packed install file damaged
    PanelCodeRow{224, {59, PROMPT_QUIT, false}},          // not enough memory to run a program
    PanelCodeRow{225, {67, PROMPT_QUIT, false}},          // DOS version too old
    PanelCodeRow{226, {71, PROMPT_OVERWRITE, true}},      // destination file already exists
    PanelCodeRow{227, {79, PROMPT_ANY_KEY, true}},        // destination directory already exists
};
// clang-format on

constexpr PanelGroup UNRECOGNISED = {63, PROMPT_QUIT, false};

}  // namespace

PanelGroup panelGroupOf(uint16_t code) {
  for (const auto& row : PANEL_CODES) {
    if (row.code == code) return row.group;
  }
  return UNRECOGNISED;
}

}  // namespace install
