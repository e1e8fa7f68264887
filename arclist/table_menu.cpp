/*
 * Draws the title screen with its box of table names and turns what the user types into a table's
 * place in the list. One MenuBox, computed from the count, ties the functions together: the names
 * fill the rows between its top and bottom, and the prompt, its cover and the reading notice all
 * use the row just below. showTableMenu has to run before askTableNumber, since it leaves the
 * cursor behind the prompt, where the typing starts. A directory without tables gets a screen of
 * its own that ends the program.
 */
#include "arclist/table_menu.h"

#include <array>

#include "arclist/number_prompt.h"
#include "console/console.h"
#include "console/frame.h"

namespace arclist {
namespace {

using console::FALSE_FLAG;
using console::TRUE_FLAG;

constexpr std::array<int, 5> NAME_COLUMNS = {5, 19, 33, 47, 61};
constexpr int PROMPT_COLUMN = 16;
constexpr int PROMPT_COVER_COLUMN = 15;
constexpr int PROMPT_COVER_LENGTH = 65;
// Column 79, the last one that coverPrompt repaints; typing beyond it would leave characters that
// a rejected number could not clear.
constexpr int LAST_TYPED_COLUMN = PROMPT_COVER_COLUMN + PROMPT_COVER_LENGTH - 1;
constexpr char SHADE = '\xB0';

std::string twoDigits(int number) {
  return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// N / 10 to the nearest integer, a half going to the even neighbour.
int tenthsRoundedEven(int count) {
  const int whole = count / 10;
  const int rest = count % 10;
  // 15 gives 2 because 1 is odd, while 25 stays at 2 because 2 is even.
  return rest > 5 || (rest == 5 && whole % 2 == 1) ? whole + 1 : whole;
}

// A name is listed as its stem and, highlighted, the last two characters: the number the
// user types for it.
size_t numberStart(std::string_view name) { return name.size() >= 2 ? name.size() - 2 : 0; }

void writeIn(ArclistRun& run, std::string_view text, int fore) {
  run.console.selectColours(fore, run.console.colours.normalBack);
  run.console.screen().write(text);
}

void writePrompt(ArclistRun& run, const TableList& tables, MenuBox box) {
  const console::ColourScheme& colours = run.console.colours;
  const int count = tables.count();
  run.console.screen().locate(box.bottom + 1, PROMPT_COLUMN);
  writeIn(run, " Enter ", colours.normalFore);
  writeIn(run, "<01>", colours.highlightFore);
  if (count > 1) {
    writeIn(run, " thru ", colours.normalFore);
    writeIn(run, "<" + twoDigits(count) + ">", colours.highlightFore);
  }
  writeIn(run, " to read table (\"0\" exits): ", colours.normalFore);
}

void coverPrompt(ArclistRun& run, MenuBox box) {
  console::writeAt(run.console, box.bottom + 1, PROMPT_COVER_COLUMN, std::string(PROMPT_COVER_LENGTH, SHADE), 0,
                   run.console.colours.normalBack);
  run.console.selectNormalColours();
}

}  // namespace

MenuBox menuBoxFor(int16_t count) {
  if (count <= 5) return MenuBox{11, 13};
  const int top = 12 - tenthsRoundedEven(count);
  // For 15 names the top is 12 - 2 = 10 and the bottom 10 + 3 + 1 = 14, which leaves rows 11 to 13
  // for the names; 11 names start a third row, hence the 2. A count of 99 gives 2 and 23, so the
  // prompt still fits on row 24 and row 25 stays free.
  return MenuBox{top, top + count / 5 + (count % 5 == 0 ? 1 : 2)};
}

void drawMenuScreen(ArclistRun& run, const TableList& tables, MenuBox box) {
  console::Console& console = run.console;
  const console::ColourScheme& colours = console.colours;
  console::paintBackdrop(console, console::BackdropMode::Bars);
  console.selectColours(colours.barColour, colours.normalBack);
  console::printCentred(console, 1, 40, "\xAF Range Table Reader \xC4 accompanies ZORTA v3.30 \xAE");
  const int count = tables.count();
  const std::string title =
      std::to_string(count) + " ZORTA-generated Range " + (count == 1 ? "Table " : "Tables ") + "found";
  console::drawFrame(console, console::Frame{.left = 3,
                                             .right = 74,
                                             .top = box.top,
                                             .bottom = box.bottom,
                                             .shadow = FALSE_FLAG,
                                             .fore = colours.normalFore,
                                             .back = colours.normalBack,
                                             .title = title});
  if (tables.notShown > 0) {
    console.selectColours(colours.barColour, colours.normalBack);
    const std::string more = std::to_string(tables.notShown);
    console::printCentred(console, 25, 40,
                          more + (tables.notShown == 1 ? " more table is" : " more tables are") +
                              " not shown: table numbers stop at 99.");
    console.selectNormalColours();
  }
}

void showTableMenu(ArclistRun& run, const TableList& tables, MenuBox box) {
  const console::ColourScheme& colours = run.console.colours;
  platform::Screen& screen = run.console.screen();
  for (size_t i = 0; i < tables.names.size(); ++i) {
    const std::string& name = tables.names[i];
    const int row = box.top + 1 + static_cast<int>(i / 5);
    // Names are right-aligned in 12 columns, the length of a full DOS name, so that the numbers
    // line up: A.R01 in the first column starts at 5 + 12 - 5 = 12 and ends at 16.
    const int column = NAME_COLUMNS[i % 5] + 12 - static_cast<int>(name.size());
    const size_t split = numberStart(name);
    screen.locate(row, column);
    writeIn(run, name.substr(0, split), colours.normalFore);
    writeIn(run, name.substr(split), colours.highlightFore);
  }
  writePrompt(run, tables, box);
  run.console.selectNormalColours();
}

TableChoice askTableNumber(ArclistRun& run, const TableList& tables, MenuBox box) {
  for (;;) {
    std::string text = readTypedLine(run.console, LAST_TYPED_COLUMN);
    // A single digit gets the leading zero the menu shows, so 7 matches 07, and 0 becomes the 00
    // that ends the program. An empty entry stays empty and matches no name.
    if (text.size() == 1) text = "0" + text;
    if (text == "00") console::returnToDos(run.console);
    // By the number the menu shows, which is the place in the list once the tables are
    // renumbered; a table that could not be renamed keeps the number it shows.
    for (size_t i = 0; i < tables.names.size(); ++i) {
      const std::string& name = tables.names[i];
      if (text == name.substr(numberStart(name))) return TableChoice{static_cast<int16_t>(i + 1), text};
    }
    // The whole row is covered before the menu is redrawn, because the prompt is shorter than the
    // row and would leave the rejected text standing.
    coverPrompt(run, box);
    showTableMenu(run, tables, box);
  }
}

void announceReading(ArclistRun& run, MenuBox box, const std::string& name) {
  run.console.selectNormalColours();
  // The blanks wipe the old prompt: with a name of five characters the notice spans columns 15 to
  // 64, and a prompt with two numbers 16 to 64.
  const std::string blanks(16, ' ');
  console::printCentred(run.console, box.bottom + 1, 40, blanks + "\xAF\xAF Reading " + name + "\xAE\xAE" + blanks);
}

void showNoTablesScreen(ArclistRun& run) {
  console::Console& console = run.console;
  const console::ColourScheme& colours = console.colours;
  console::paintBackdrop(console, console::BackdropMode::Whole);
  console::drawFrame(
      console,
      console::Frame{
          .left = 27, .right = 52, .top = 10, .bottom = 15, .fore = colours.normalFore, .back = colours.normalBack});
  const std::string message = "No Range Tables Found.";
  console::printCentred(console, 12, 40, message);
  console::printCentred(console, 13, 40, " (...nothing to do!)");
  console::alertTone(console);
  console::waitKeyOrTimeout(console, 5);
  console::returnToDos(console, 0, message);
}

}  // namespace arclist
