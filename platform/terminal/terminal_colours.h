#pragma once
// PC attribute bytes as terminal colours and attributes. PC colour numbers are not ANSI
// ones: the PC counts blue in bit 0 and red in bit 2 (PC 1 is blue, 4 red, 6 brown), ANSI
// the other way round.

#include <cstdint>

namespace platform {

// What the terminal can colour: 16 foregrounds on 8 backgrounds, 8 colours (bright
// foregrounds shown bold), or none at all.
enum class ColourDepth { Sixteen, Eight, None };

struct TerminalLook {
  short foreground = 7;  // ANSI colour numbers
  short background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool blank = false;  // nothing shows in the cell but its background
  friend bool operator==(const TerminalLook&, const TerminalLook&) = default;
};

// PC colour 0-15 to ANSI 0-15.
short ansiColour(int pcColour);

// `monochromeAdapter`: the program runs on a monochrome adapter, whose attributes mean
// underline, reverse, bright and invisible rather than colours.
TerminalLook lookFor(uint8_t attribute, ColourDepth depth, bool monochromeAdapter);

}  // namespace platform
