/*
 * Puts one message in a frame around the cursor's place, waits, and gives the screen back. The
 * index is checked before anything is saved or drawn, so a bad one leaves the screen untouched.
 */
#include "console/error_panel.h"

#include "console/frame.h"
#include "platform/runtime_failure.h"

namespace console {

void showErrorPanel(Console& console, int index, const MessageTable& messages, std::string& keyText) {
  if (index < 1 || index > static_cast<int>(messages.size())) {
    throw platform::RuntimeFailure(platform::RuntimeCondition::SubscriptOutOfRange);
  }
  auto& screen = console.screen();
  const ColourScheme& colours = console.colours;
  saveScreen(console);
  // Taken before the frame is drawn, as drawing moves the cursor.
  const int row = screen.cursorRow();
  const std::string& text = messages[static_cast<size_t>(index - 1)];
  const int length = static_cast<int>(text.size());
  // Ten characters start at column 35 and end at 44; the frame's sides at 33 and 46 leave one
  // blank each way.
  const int column = 40 - length / 2;
  drawFrame(console, Frame{.left = column - 2,
                           .right = column + length + 1,
                           .top = row + 1,
                           .bottom = row + 3,
                           .fore = colours.errorFore,
                           .back = colours.errorBack,
                           .title = "Error"});
  writeAt(console, row + 2, column, text, colours.normalFore, colours.errorBack);
  // The message was printed with a line end, which left the cursor on the next row.
  screen.locate(row + 3, 1);
  screen.setCursorVisible(false);
  alertTone(console);
  keyText.clear();
  waitKeyOrTimeout(console, KEY_WAIT_ERROR);
  console.selectNormalColours();
  restoreScreen(console);
}

}  // namespace console
