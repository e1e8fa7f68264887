#pragma once
// The console library's record for one run of a tool: the machine it draws on, the
// tool's colours, the border characters drawFrame carries from call to call, and the
// settings in which the three tools' copies of the library differ.

#include <array>
#include <cstdint>

#include "console/colour_scheme.h"
#include "platform/machine.h"

namespace console {

// How much of the host settings block a tool reads, and how it finds the file.
enum class SettingsReading {
  WholeBlock,    // ARCLIST: a directory search first, fields 1-24
  ColoursOnly,   // MANJOIN: a directory search first, fields 1-9
  WholeBlockLptpick,  // LPTPICK: no search, fields 1-24, its own colour defaults
};

struct ToolVariant {
  const char* name;
  // LPTPICK's backdrop leaves a narrowed text window as the caller set it.
  bool backdropResetsTextWindow;
  // ARCLIST's timed wait polls before it looks at the clock, so it always polls once.
  bool waitPollsBeforeClock;
  SettingsReading settingsReading;
};

inline constexpr ToolVariant LPTPICK_TOOL{"LPTPICK", false, false, SettingsReading::WholeBlockLptpick};
inline constexpr ToolVariant ARCLIST_TOOL{"ARCLIST", true, true, SettingsReading::WholeBlock};
inline constexpr ToolVariant MANJOIN_TOOL{"MANJOIN", true, false, SettingsReading::ColoursOnly};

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

}  // namespace console
