#pragma once
// The console library's record for one run of a tool: the machine it draws on, the
// tool's colours, the border characters drawFrame carries from call to call, and the
// tool's variant of the library; and the one way a run ends.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "console/colour_scheme.h"
#include "console/tool_variant.h"
#include "platform/machine.h"

namespace console {

// The ten characters drawFrame draws with, in the order a style row lists them.
enum class Border : uint8_t {
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  LeftSide,
  RightSide,
  TopRun,
  BottomRun,
  TitleLeft,
  TitleRight,
};
inline constexpr int BORDER_COUNT = 10;

struct BorderSet {
  std::array<uint8_t, BORDER_COUNT> characters{};  // all code 0 until the first frame
  uint8_t operator[](Border border) const { return characters[static_cast<int>(border)]; }
};

struct Console {
  Console(platform::Machine& machine, ToolVariant tool, ColourScheme colours = DEFAULT_COLOURS)
      : machine(machine), tool(tool), colours(colours) {}

  platform::Machine& machine;
  ToolVariant tool;
  ColourScheme colours;
  BorderSet borders;

  platform::Screen& screen() { return machine.screen; }
  void selectColours(int fore, int back) { machine.screen.setColours(fore, back); }
  void selectNormalColours() { selectColours(colours.normalFore, colours.normalBack); }
};

// The one way out of each console tool: light grey on black, a clear screen, and back to
// DOS with the exit code. A panel that gives up on the run passes its text as `report`,
// which the host tells once the screen is gone.
[[noreturn]] inline void returnToDos(Console& console, int exitCode = 0, std::string report = {}) {
  console.selectColours(7, 0);
  console.screen().clear();
  throw platform::ProgramEnd{exitCode, std::move(report)};
}

}  // namespace console
