/*
 * Shows the instructions in a frame and holds the user there until a key decides. The fixed lines
 * are drawn once, then characters are read one by one: W in either case returns to the caller, Esc
 * ends the program, and anything else sounds the alert tone and reads again.
 */
#include "manjoin/introduction.h"

#include <array>

#include "console/console.h"
#include "console/frame.h"
#include "platform/keyboard.h"

namespace manjoin {

namespace {

struct IntroLine {
  int row;
  const char* text;
};

// Rows 10 and 18 are skipped to part the paragraphs, and the rows must stay between the frame's 4
// and 21. Each line is centred on its own, so trimming its padding spaces would shift its left
// edge.
constexpr std::array INTRO_LINES = {
    IntroLine{6, "  MANJOIN reads the supplied ZORTA documentation "},
    IntroLine{7, " files ZORTAODD.DOC and ZORTAEVN.DOC and writes "},
    IntroLine{8, " the combined documentation file ZORTASW.DOC to "},
    IntroLine{9, " a user-specified drive and directory.          "},
    IntroLine{11, "  MANJOIN will prompt you for a target drive; be "},
    IntroLine{12, " sure you enter a drive which actually exists!! "},
    IntroLine{13, " If you specify a floppy drive,  the free space "},
    IntroLine{14, " thereon is checked. You may specify a nonexis- "},
    IntroLine{15, " tant directory; MANJOIN will make the directory "},
    IntroLine{16, " if it doesn't exist.  (Multi-level directories "},
    IntroLine{17, " and subdirectories are allowed.)               "},
    IntroLine{19, "  Press [W] to write ZORTASW.DOC ([ESC] exits)  "},
};

}  // namespace

void showIntroduction(console::Console& console) {
  const auto& colours = console.colours;
  console::drawFrame(console, console::Frame{.left = 15,
                                             .right = 65,
                                             .top = 4,
                                             .bottom = 21,
                                             .fore = colours.normalFore,
                                             .back = colours.normalBack,
                                             .title = "Using the MANJOIN Utility"});
  for (const auto& line : INTRO_LINES) console::printCentred(console, line.row, 40, line.text);
  // One character at a time: an extended key is a zero byte and its scan code, two refusals
  // and two tones. Deliberate, as the screen read keys on the PC.
  for (;;) {
    const uint8_t key = console.machine.keyboard.readCharacter();
    if (key == 'W' || key == 'w') return;
    if (key == platform::key::ESCAPE) {
      // Written over the middle of the instruction on row 15. returnToDos does not come back, so
      // Esc never reaches the tone below.
      console::printCentred(console, 15, 40, " Escaping -- no action taken... ");
      console::returnToDos(console);
    }
    console::alertTone(console);
  }
}

}  // namespace manjoin
