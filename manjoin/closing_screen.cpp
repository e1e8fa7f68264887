/*
 * Ends the program on a report frame, with one screen for a written manual and one for a failed
 * write. Both centre their text on column 40, make a sound and wait for a key or 60 seconds before
 * returnToDos, so neither function gives control back to its caller. A failure leaves with exit
 * code 1 and a message repeating the target and the reason.
 */
#include "manjoin/closing_screen.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/frame.h"
#include "manjoin/manual_writing.h"

namespace manjoin {

namespace {

constexpr float CLOSING_WAIT_SECONDS = 60;
constexpr uint8_t BELL = 7;
const std::string PRESS_ANY_KEY = "                             ...press any key ";

}  // namespace

void showCompleted(console::Console& console, std::string_view targetDir) {
  const auto& colours = console.colours;
  drawReportFrame(console, colours.normalFore, colours.normalBack, "Completed");
  const std::array<std::pair<int, std::string>, 5> lines = {{
      {6, "ZORTASW.DOC written to " + std::string(targetDir) + "."},
      {8, ""},
      {9, " "},
      {10, std::string(36, ' ')},
      {11, PRESS_ANY_KEY},
  }};
  for (const auto& [row, text] : lines) console::printCentred(console, row, 40, text);
  console.screen().teletype(BELL);
  console::waitKeyOrTimeout(console, CLOSING_WAIT_SECONDS);
  console::returnToDos(console);
}

void showNotWritten(console::Console& console, std::string_view targetDir, const WriteFailure& failure) {
  const auto& colours = console.colours;
  drawReportFrame(console, colours.errorFore, colours.errorBack, "Not Completed");
  // printCentred takes no colours, so the body text below depends on this selection.
  console.selectColours(colours.normalFore, colours.errorBack);
  console::printCentred(console, 6, 40, "ZORTASW.DOC could not be written to");
  console::printCentred(console, 7, 40, std::string(targetDir) + ".");
  console::printCentred(console, 9, 40, platform::conditionText(failure.reason));
  // A kept new manual is reported ahead of an unchanged old one: with both set just the new name
  // is shown, and with neither row 10 gets no text.
  if (!failure.keptAs.empty()) {
    console::printCentred(console, 10, 40, "The new manual is kept as " + failure.keptAs + ".");
  } else if (failure.oldKept) {
    console::printCentred(console, 10, 40, "The existing ZORTASW.DOC is unchanged.");
  }
  console::printCentred(console, 11, 40, PRESS_ANY_KEY);
  console.selectNormalColours();
  console::alertTone(console);
  console::waitKeyOrTimeout(console, CLOSING_WAIT_SECONDS);
  console::returnToDos(console, 1,
                       "ZORTASW.DOC could not be written to " + std::string(targetDir) + ": " +
                           std::string(platform::conditionText(failure.reason)));
}

}  // namespace manjoin
