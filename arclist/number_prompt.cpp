/*
 * Keeps the typed string and the screen in step: an accepted character is appended and echoed, a
 * removed one is popped and its cell blanked. Keys are handled one at a time until Enter. The
 * result may be empty, and whether it is a usable number is left to the caller.
 */
#include "arclist/number_prompt.h"

#include "console/frame.h"
#include "console/key_code.h"
#include "console/text_trim.h"

namespace arclist {
namespace {

// Steps left, blanks the cell and steps left again, because writing the blank moves the cursor on.
void eraseBack(platform::Screen& screen, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    screen.locate(screen.cursorRow(), screen.cursorColumn() - 1);
    screen.write(" ");
    screen.locate(screen.cursorRow(), screen.cursorColumn() - 1);
  }
}

}  // namespace

std::string readTypedLine(console::Console& console, int lastColumn) {
  platform::Screen& screen = console.screen();
  std::string typed;
  screen.setCursorVisible(true);
  for (;;) {
    const platform::KeyEvent key = console::waitForKey(console.machine.keyboard);
    if (key.extended()) continue;
    const console::KeyCode code = console::keyCodeOf(key);
    if (code == platform::key::ENTER) break;
    if (code == platform::key::BACKSPACE) {
      if (!typed.empty()) {
        typed.pop_back();
        eraseBack(screen, 1);
      }
    } else if (code == platform::key::ESCAPE) {
      eraseBack(screen, typed.size());
      typed.clear();
    } else if (code >= 32) {
      // With lastColumn 40 a character still fits in column 40; the next is refused because the
      // cursor then stands at 41.
      if (screen.cursorColumn() > lastColumn || screen.wrapPending()) {
        console::alertTone(console);
        continue;
      }
      typed += static_cast<char>(key.character);
      screen.write(std::string(1, static_cast<char>(key.character)));
    }
  }
  screen.setCursorVisible(false);
  return std::string(console::trimBlanks(typed));
}

}  // namespace arclist
