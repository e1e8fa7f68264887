#include "tools/screen_picture/screen_picture.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/virtual/temp_directory.h"
#include "tools/screen_picture/console_font.h"
#include "tools/screen_picture/png_file.h"
#include "tools/tests/picture_difference.h"

namespace tools {
namespace {

using platform::Cell;
using platform::CursorShape;
using platform::makeAttribute;
using platform::Screen;

// The PC's text palette as the VGA's DAC holds it, written out on its own here.
constexpr std::array<uint32_t, 16> PALETTE = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Rgb paletteColour(int colour) {
  const uint32_t value = PALETTE[static_cast<size_t>(colour)];
  return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

const Cp437Font& font() {
  static const Cp437Font loaded = loadConsoleFont();
  return loaded;
}

Screen blankScreen() {
  Screen screen;
  screen.setCursorVisible(false);
  return screen;
}

// The font file's own bitmap of glyph `code` (the font keeps code page 437's order) in the
// nine columns of a cell: the ninth repeats the eighth for C0h-DFh only.
bool fontPixel(const PsfFont& raw, uint8_t code, int x, int line) {
  const uint8_t bits = *raw.row(code, line);
  if (x == 8) return code >= 0xC0 && code <= 0xDF && (bits & 1) != 0;
  return (bits & (0x80 >> x)) != 0;
}

void paintExpectedCell(Picture& picture, const PsfFont& raw, int cellIndex, Cell cell) {
  const int left = (cellIndex % 80) * 9;
  const int top = (cellIndex / 80) * 16;
  for (int line = 0; line < 16; ++line) {
    for (int x = 0; x < 9; ++x) {
      const bool lit = fontPixel(raw, cell.character, x, line);
      picture.setPixel(left + x, top + line, paletteColour(lit ? cell.attribute & 15 : cell.attribute >> 4));
    }
  }
}

Picture drawnAndReadBack(const Screen& screen) {
  platform::TempDirectory directory;
  writePng(drawScreen(screen, font()), directory.file("screen.png"));
  return readPng(directory.file("screen.png"));
}

TEST(ScreenPicture, EveryCodeInEveryColourReadsBackAsTheFontsBitmapsInThePalette) {
  const PsfFont raw = readConsoleFont();
  ASSERT_GE(raw.glyphCount(), 256);
  constexpr int CELLS = 80 * 25;
  constexpr int COMBINATIONS = 256 * 16 * 8;  // code, then foreground, then background
  for (int first = 0; first < COMBINATIONS; first += CELLS) {
    Screen screen = blankScreen();
    Picture expected(720, 400);
    for (int index = 0; index < CELLS; ++index) {
      const int combination = (first + index) % COMBINATIONS;
      const Cell cell{static_cast<uint8_t>(combination % 256),
                      makeAttribute(combination / 256 % 16, combination / (256 * 16))};
      screen.setCell(index / 80 + 1, index % 80 + 1, cell);
      paintExpectedCell(expected, raw, index, cell);
    }
    const auto difference = pictureDifference(expected, drawnAndReadBack(screen));
    ASSERT_FALSE(difference) << "screen from combination " << first << ": " << *difference;
  }
}

TEST(ScreenPicture, OnlyLineDrawingCodesCarryTheirEighthColumnIntoTheNinth) {
  struct Case {
    uint8_t code;
    int eighthLit;  // lines lit in the eighth column
    int ninthLit;
  };
  const std::array cases = {
      Case{0xC4, 1, 1},    // ─ runs on into the next cell
      Case{0xCD, 2, 2},    // ═
      Case{0xDB, 16, 16},  // █
      Case{0xB1, 8, 0},    // ▒ reaches its eighth column and, like text, leaves the ninth dark
  };
  Screen screen = blankScreen();
  for (size_t i = 0; i < cases.size(); ++i) screen.setCell(1, static_cast<int>(i) + 1, Cell{cases[i].code, 0x07});
  const Picture picture = drawScreen(screen, font());
  for (size_t i = 0; i < cases.size(); ++i) {
    int eighth = 0;
    int ninth = 0;
    for (int line = 0; line < 16; ++line) {
      eighth += picture.pixel(static_cast<int>(i) * 9 + 7, line) == paletteColour(7);
      ninth += picture.pixel(static_cast<int>(i) * 9 + 8, line) == paletteColour(7);
    }
    EXPECT_EQ(eighth, cases[i].eighthLit) << std::hex << int{cases[i].code};
    EXPECT_EQ(ninth, cases[i].ninthLit) << std::hex << int{cases[i].code};
  }
}

struct CursorCase {
  CursorShape shape;
  bool visible;
  int firstLine;  // -1: no cursor
  int lastLine;
};

TEST(ScreenPicture, CursorLinesInTheForegroundOfItsCell) {
  const std::array cases = {
      CursorCase{{6, 7}, true, 13, 14},  // the default underline, where the VGA draws its own
      CursorCase{{3, 7}, true, 7, 14},   // the field editor's insert half block
      CursorCase{{0, 7}, true, 1, 14},    CursorCase{{7, 7}, true, 15, 15},
      CursorCase{{11, 12}, true, 11, 12},  // a shape for a taller cell stands as it is
      CursorCase{{6, 7}, false, -1, -1},  CursorCase{{0x26, 7}, true, -1, -1},  // the BIOS's cursor-off bit
      CursorCase{{7, 6}, true, -1, -1},                                         // start after end: the VGA shows none
  };
  for (const CursorCase& c : cases) {
    Screen screen = blankScreen();
    screen.setCell(5, 10, Cell{' ', makeAttribute(14, 1)});
    screen.locate(5, 10);
    screen.setCursorShape(c.shape);
    screen.setCursorVisible(c.visible);
    const Picture picture = drawScreen(screen, font());
    for (int line = 0; line < 16; ++line) {
      const bool cursor = line >= c.firstLine && line <= c.lastLine;
      for (int x = 0; x < 9; ++x) {
        ASSERT_EQ(picture.pixel(9 * 9 + x, 4 * 16 + line), paletteColour(cursor ? 14 : 1))
            << "shape " << c.shape.startLine << "-" << c.shape.endLine << (c.visible ? " shown" : " hidden")
            << ", line " << line << ", column " << x;
      }
    }
    // Nowhere else.
    EXPECT_EQ(picture.pixel(9 * 9 + 4, 5 * 16 + 14), paletteColour(0));
  }
}

TEST(ScreenPicture, BlinkingCellsShowTheirOnPhaseOnADarkBackground) {
  Screen steady = blankScreen();
  Screen blinking = blankScreen();
  steady.setCell(3, 3, Cell{'A', makeAttribute(14, 1)});
  blinking.setCell(3, 3, Cell{'A', makeAttribute(14, 1, true)});
  const Picture picture = drawScreen(blinking, font());
  EXPECT_EQ(picture, drawScreen(steady, font()));
  EXPECT_EQ(picture.pixel(2 * 9, 2 * 16), paletteColour(1));  // blue, not the bright blue bit 7 would make it
}

}  // namespace
}  // namespace tools
