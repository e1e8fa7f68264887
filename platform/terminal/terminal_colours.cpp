#include "platform/terminal/terminal_colours.h"

#include "platform/screen.h"

namespace platform {
namespace {

// Rough brightness of the PC colours, to tell light from dark where no colour can show.
int brightness(int pcColour) {
  return ((pcColour & 4) ? 30 : 0) + ((pcColour & 2) ? 59 : 0) + ((pcColour & 1) ? 11 : 0) + ((pcColour & 8) ? 50 : 0);
}

struct MonochromeCell {
  int foreground;
  int background;
  bool underline;
};

// What a monochrome adapter makes of an attribute: foreground and background 0 and 0 is
// invisible, background 7 on foreground 0 is reverse video, foreground 1 is underlined;
// everything else is normal text, bright with bit 3.
MonochromeCell monochromeCell(uint8_t attribute) {
  const int bright = attribute & 8;
  switch (attribute & 0x77) {
    case 0x00: return {0, 0, false};
    case 0x70: return {bright, 7, false};
    default: break;
  }
  return {7 | bright, 0, (attribute & 7) == 1};
}

TerminalLook colourLook(int fore, int back, ColourDepth depth) {
  TerminalLook look;
  look.background = ansiColour(back & 7);
  if (depth == ColourDepth::Sixteen) {
    look.foreground = ansiColour(fore);
  } else {
    look.foreground = ansiColour(fore & 7);
    look.bold = (fore & 8) != 0;
  }
  return look;
}

// A bright colour that is not white: the programs' highlight against the white text they
// write on a coloured ground.
bool highlightColour(int pcColour) { return pcColour >= 9 && pcColour <= 14; }

// A terminal without colour, read as a monochrome screen reads colours: intense text is
// bold, and a background lighter than the text is reverse video. On a coloured ground the
// programs' ordinary text is white, which takes bold for itself, so a bright colour there
// is reverse video too: marked lines, table numbers and offered keys stand out as they do
// in colour. On black, bold alone tells bright text from the light grey around it.
TerminalLook plainLook(int fore, int back) {
  TerminalLook look;
  look.bold = (fore & 8) != 0;
  look.reverse = brightness(back) > brightness(fore) || (back != 0 && highlightColour(fore));
  look.blank = fore == back;
  return look;
}

}  // namespace

short ansiColour(int pcColour) {
  return static_cast<short>(((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2) | (pcColour & 8));
}

TerminalLook lookFor(uint8_t attribute, ColourDepth depth, bool monochromeAdapter) {
  int fore = foregroundOf(attribute);
  int back = backgroundOf(attribute);
  bool underline = false;
  if (monochromeAdapter) {
    const MonochromeCell cell = monochromeCell(attribute);
    fore = cell.foreground;
    back = cell.background;
    underline = cell.underline;
  }
  TerminalLook look = depth == ColourDepth::None ? plainLook(fore, back) : colourLook(fore, back, depth);
  look.blink = blinkOf(attribute);
  look.underline = underline;
  return look;
}

}  // namespace platform
