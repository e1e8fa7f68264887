#pragma once
// The texts of the several-ports screen: the current assignments, the divider and the
// port prompt with the keys it offers.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/port_flags.h"

namespace lptpick {

using PortDrivers = std::array<std::string, 3>;  // driver base names of LPT1-LPT3

struct ScreenLine {
  int row;
  std::string text;  // centred on column 40
  friend bool operator==(const ScreenLine&, const ScreenLine&) = default;
};

// Rows 6 to 8 or 9: one line for LPT1 and for each further port present, a divider under
// them. LPT1 is always shown and offered, present or not: deliberately, as the probe's
// answer for LPT1 was never asked, so the screen always has a port to offer.
std::vector<ScreenLine> assignmentLines(const PortDrivers& assigned, const console::PortFlags& present);

struct PromptPiece {
  std::string text;
  bool highlighted;  // highlightFore instead of normalFore
  friend bool operator==(const PromptPiece&, const PromptPiece&) = default;
};

struct PortPrompt {
  std::vector<PromptPiece> pieces;  // written one after the other on one line
  std::string offeredKeys;          // "1", the other present ports' digits, then Esc
};

PortPrompt portPrompt(std::string_view chosenDriver, const console::PortFlags& present);

// "LPT1:", "LPT2:", "LPT3:".
std::string portDeviceName(int port);

}  // namespace lptpick
