#pragma once
// INSTALL's screen layer: the colours with their monochrome mapping, the backdrop and the
// two status bars, positioned texts, and pop-up windows that save and restore exactly the
// cells they cover. Script windows, error panels, menu items and the viewer all use one
// window record.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace install {

inline constexpr int MAX_SCRIPT_WINDOWS = 6;
inline constexpr uint8_t LEFT_HALF_BLOCK = 0xDD;
inline constexpr uint8_t RIGHT_HALF_BLOCK = 0xDE;
inline constexpr uint8_t FULL_BLOCK = 0xDB;

// The frame characters every window frame is drawn with; OPEN_WINDOW sets them.
struct FrameChars {
  uint8_t topLeft = ' ';
  uint8_t topRight = ' ';
  uint8_t bottomLeft = ' ';
  uint8_t bottomRight = ' ';
  std::string line = std::string(80, ' ');  // the line character, kept as a line of 80 of it
  uint8_t left = LEFT_HALF_BLOCK;
  uint8_t right = RIGHT_HALF_BLOCK;
};

// OPEN_WINDOW's seven frame operands in their order: the four corners (top-left,
// top-right, bottom-left, bottom-right), the line character, the left and the right side.
FrameChars frameCharsOf(const std::array<uint8_t, 7>& operands);

// A rectangle of cells, 1-based and inclusive; empty when left > right or top > bottom.
struct ScreenArea {
  int left = 1;
  int top = 1;
  int right = 0;
  int bottom = 0;
};

struct WindowRecord {
  // The inside; a frame and a shadow lie around it.
  int column = 1;
  int row = 1;
  int width = 1;
  int height = 1;
  int fillColour = 0;
  int frameColour = 0;
  bool frame = false;
  bool shadow = false;
  std::string topTitle;
  std::string bottomTitle;
  // The cells under the window while it is open, row by row, and where they lie.
  std::vector<platform::Cell> saved;
  ScreenArea savedArea;
};

struct InputField {
  int column = 10;
  int row = 10;
  int length = 5;  // 1-80
  int fore = 7;
  int back = 0;
  std::string text;  // up to 80 characters
};

struct ScreenState {
  bool colourMode = true;
  // Where the PC's windows would read video memory: B800h, or B000h on a monochrome
  // adapter or with "BW". Windows always save what the user sees.
  uint16_t videoSegment = 0xB800;
  std::string backdropLine = std::string(80, ' ');
  int backdropFore = 7;
  int backdropBack = 0;
  bool topBarOn = false;
  bool bottomBarOn = false;
  FrameChars frameChars;
  std::vector<WindowRecord> windows;  // open script windows, the top one last
  InputField inputField;
};

class ScreenLayer {
 public:
  explicit ScreenLayer(platform::Screen& screen) : screen_(screen) {}

  ScreenState& state() { return state_; }
  const ScreenState& state() const { return state_; }
  platform::Screen& screen() { return screen_; }

  // The colours of what is written next, through the monochrome mapping when colour
  // mode is off.
  void setColours(int fore, int back);
  void paintBackground();
  // Places the cursor at (column, row) and writes the text in the current colours. A
  // position off the screen (a damaged script's) writes nothing.
  void writeAt(int column, int row, std::string_view text);
  // Places the cursor, if (column, row) is on the screen.
  void placeCursor(int column, int row);
  // Puts a character in the bottom-right cell, which a write would scroll the screen from,
  // in the attribute of another cell, as the video BIOS does.
  void fillBottomRightCell(uint8_t character, int attributeRow, int attributeColumn);

  void openWindow(WindowRecord& window);
  void closeWindow(WindowRecord& window);
  void refillWindow(const WindowRecord& window);

  void hideCursor();
  void showCursor();

  // --- the script's screen steps ---
  void setBackdrop(std::string_view line, int fore, int back);
  // The caller checks that a backdrop was set in this run.
  void repaintBackdrop();
  void clearScreen();
  void topBar(int fore, int back, std::string_view text);
  void bottomBar(int fore, int back, std::string_view text);
  void textAt(int column, int row, int fore, int back, std::string_view text);
  // Makes `frameChars` the current frame characters, then pushes and opens the window.
  // At six open windows nothing happens, the frame characters included; OPEN_WINDOW then
  // reads none of its operands either, so its caller looks at `windows` first.
  void openScriptWindow(WindowRecord window, const FrameChars& frameChars);
  void closeScriptWindow();
  void clearScriptWindow();
  void closeAllWindows();

 private:
  // Writes the part of a text that falls on the screen, cut at column 80, so that a window
  // never wraps or scrolls anything outside the cells it saved.
  void putText(int column, int row, std::string_view text);
  void fillInside(const WindowRecord& window);
  void drawFrame(const WindowRecord& window);
  void drawShadow(const WindowRecord& window);

  platform::Screen& screen_;
  ScreenState state_;
};

}  // namespace install
