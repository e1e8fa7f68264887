/*
 * Asks a yes/no question at the cursor and turns the key pressed into a Flag. askYesNo writes the
 * prompt and then loops, with answerFor sorting each key: no value means a refused key and a tone,
 * Help shows the panel and waits on, and any other answer ends the loop. The panel puts the screen
 * and cursor back, so the prompt is not written again.
 */
#include "console/yes_no.h"

#include <optional>
#include <string>

#include "console/frame.h"

namespace console {
namespace {

constexpr uint8_t SQUARE = 254;

enum class Answer { Yes, No, Escape, Help };

std::optional<Answer> answerFor(platform::KeyEvent key, Flag allowEscape) {
  // Extended keys are known by their scan code, so they are dealt with before the character is
  // looked at.
  if (key.extended()) return key.scanCode == platform::scan::F1 ? std::optional(Answer::Help) : std::nullopt;
  switch (key.character) {
    case 'Y':
    case 'y':
    case platform::key::ENTER: return Answer::Yes;
    case 'N':
    case 'n': return Answer::No;
    case platform::key::ESCAPE:
      if (allowEscape != FALSE_FLAG) return Answer::Escape;
      return std::nullopt;
    default: return std::nullopt;
  }
}

void showHelpPanel(Console& console, Flag allowEscape) {
  auto& screen = console.screen();
  saveScreen(console);
  // The cursor's place is put back after the screen, because the echo is written wherever the
  // cursor stands.
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const ColourScheme& colours = console.colours;
  const bool escapeLine = allowEscape != FALSE_FLAG;
  drawFrame(console, Frame{.left = 4,
                           .right = 68,
                           .top = 18,
                           .bottom = escapeLine ? 21 : 20,
                           .fore = colours.panelFore,
                           .back = colours.panelBack,
                           .title = "Yes or No"});
  std::string line(1, static_cast<char>(SQUARE));
  line += " Press Y or N to respond, case insensitive. [Enter] = [Y]es";
  writeAt(console, 19, 6, line, colours.panelFore, colours.panelBack);
  if (escapeLine) {
    writeAt(console, 20, 6, "        [ESC] to cancel this procedure (back up).           ", colours.panelFore,
            colours.panelBack);
  }
  // The key that closes the panel is dropped here and never reaches answerFor.
  waitKeyOrTimeout(console, KEY_WAIT_HELP);
  console.selectNormalColours();
  restoreScreen(console);
  screen.locate(row, column);
  screen.setCursorVisible(false);
}

}  // namespace

Flag askYesNo(Console& console, std::string_view question, Flag echo, Flag allowEscape, Flag& escaped) {
  auto& screen = console.screen();
  const ColourScheme& colours = console.colours;
  screen.write(question);
  screen.write(" (");
  console.selectColours(colours.highlightFore, colours.normalBack);
  screen.write("[Y]");
  console.selectNormalColours();
  screen.write(" or N)");
  Answer answer = Answer::No;
  for (;;) {
    screen.setCursorVisible(false);
    const auto given = answerFor(waitForKey(console.machine.keyboard), allowEscape);
    if (!given) {
      alertTone(console);
      continue;
    }
    if (*given == Answer::Help) {
      showHelpPanel(console, allowEscape);
      continue;
    }
    answer = *given;
    break;
  }
  // Written only on Esc, so the caller must clear escaped beforehand. Esc returns 0 just as No
  // does; only this flag tells them apart.
  if (answer == Answer::Escape) escaped = TRUE_FLAG;
  if (echo != FALSE_FLAG) {
    const char escape = static_cast<char>(platform::key::ESCAPE);
    const char shown = answer == Answer::Yes ? 'Y' : answer == Answer::No ? 'N' : escape;
    screen.write(std::string(6, ' ') + shown);
  }
  return flagOf(answer == Answer::Yes);
}

}  // namespace console
