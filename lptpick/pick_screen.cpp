/*
 * Runs a pick list on the screen as a loop: paint the page, read one key, turn it into an action,
 * apply that to the list, then return an outcome or go round again. The rules for moving live in
 * applyPickAction; here its result is drawn, sounded or returned. Help and giving up both lift the
 * list's narrowed text window before they draw, but help sets it again for the loop, while giving
 * up ends the program.
 */
#include "lptpick/pick_screen.h"

#include "console/console.h"
#include "console/frame.h"
#include "lptpick/message_box.h"
#include "lptpick/program_end.h"

namespace lptpick {
namespace {

// The highlighted row is black on light grey whatever the colour scheme says.
constexpr int HIGHLIGHT_FORE = 0;
constexpr int HIGHLIGHT_BACK = 7;
constexpr int HELP_TOP = 19;
constexpr int HELP_BOTTOM = 21;

void showPage(LptpickRun& run, const PickScreen& screen, const PickList& list) {
  const auto& colours = run.console.colours;
  for (int row = 1; row <= list.pageRows; ++row) {
    const bool highlighted = row == list.highlightRow;
    // With firstShown at 5, row 3 shows entry 7, two screen rows below firstEntryRow.
    console::writeAt(run.console, screen.geometry.firstEntryRow + row - 1, screen.geometry.entryColumn,
                     screen.entryText(static_cast<int16_t>(list.firstShown + row - 1)),
                     highlighted ? HIGHLIGHT_FORE : colours.normalFore,
                     highlighted ? HIGHLIGHT_BACK : colours.normalBack);
  }
}

// The code of the last character a key delivers: an extended key counts as its scan code.
int readKeyCode(LptpickRun& run) {
  const platform::KeyEvent key = console::waitForKey(run.machine().keyboard);
  return key.extended() ? key.scanCode : key.character;
}

void narrowTextWindow(LptpickRun& run, const ListGeometry& geometry) {
  run.screen().setTextWindow(geometry.textWindowTop, geometry.textWindowBottom);
}

void showHelp(LptpickRun& run, const PickScreen& screen) {
  const auto& colours = run.console.colours;
  // Saved before the panel is drawn, so the restore below brings back the list it covers.
  console::saveScreen(run.console);
  // The panel's rows 19 to 21 can lie below the list's window, which is 13 to 17 for three models.
  run.screen().resetTextWindow();
  // The text starts in column 5, so 40 characters end in column 44 and the border goes in 45.
  const int right = static_cast<int>(screen.helpText.size()) + 5;
  console::drawFrame(run.console, console::Frame{.left = 4,
                                                 .right = right,
                                                 .top = HELP_TOP,
                                                 .bottom = HELP_BOTTOM,
                                                 .fore = colours.panelFore,
                                                 .back = colours.panelBack,
                                                 .title = screen.helpTitle});
  console::writeAt(run.console, HELP_TOP + 1, 5, screen.helpText, colours.panelFore, colours.panelBack);
  console::waitKeyOrTimeout(run.console, console::KEY_WAIT_HELP);
  console::restoreScreen(run.console);
  narrowTextWindow(run, screen.geometry);
}

}  // namespace

void drawListFrame(LptpickRun& run, const ListGeometry& g, std::string_view title) {
  const auto& colours = run.console.colours;
  console::drawFrame(run.console, console::Frame{.left = g.left,
                                                 .right = g.right,
                                                 .top = g.top,
                                                 .bottom = g.bottom,
                                                 .fore = colours.normalFore,
                                                 .back = colours.normalBack,
                                                 .title = std::string(title)});
}

void drawKeyHint(LptpickRun& run, int row) {
  run.console.selectNormalColours();
  // Codes 18 and 19 hex are the up and down arrows of the PC's character set.
  console::printCentred(run.console, row, 40, "PgUp PgDn \x18 \x19 Home End [ESC]");
}

void giveUp(LptpickRun& run) {
  run.screen().resetTextWindow();
  showMessageBox(run, 24, 56, "Exiting -- no selection made");
  console::waitKeyOrTimeout(run.console, EXIT_WAIT_SECONDS);
  console::returnToDos(run.console);
}

PickOutcome runPickList(LptpickRun& run, const PickScreen& screen, PickList list) {
  for (;;) {
    showPage(run, screen, list);
    const PickAction action = actionForKey(readKeyCode(run), screen.kind);
    // False leaves the list as it was. Enter in an empty list ends here too, so chosenEntry() is
    // not asked for an entry that does not exist.
    if (!applyPickAction(list, action)) {
      console::alertTone(run.console);
      continue;
    }
    switch (action) {
      case PickAction::Choose: return PickOutcome{PickOutcome::End::Chosen, list.chosenEntry()};
      case PickAction::BackToMakers: return PickOutcome{PickOutcome::End::BackToMakers, 0};
      // giveUp does not return, so no break is needed before the help case.
      case PickAction::GiveUp: giveUp(run);
      case PickAction::Help: showHelp(run, screen); break;
      // Movements are already in the list; the next showPage draws them.
      default: break;
    }
  }
}

}  // namespace lptpick
