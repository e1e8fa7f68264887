// The text file viewer on the headless PC: pages and their status lines, the paging keys,
// the search with its highlights and pauses, and the printout byte for byte.
#include "install/viewer/viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/tests/install_fixture.h"
#include "install/tests/script_run.h"
#include "install/viewer/viewed_file.h"

namespace install {
namespace {

using platform::makeAttribute;
using platform::Port;
using platform::Screen;
using testing::cellsOf;

std::string lineText(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "Line " + digits;
}

std::vector<std::string> numbered(int count) {
  std::vector<std::string> lines;
  for (int number = 1; number <= count; ++number) lines.push_back(lineText(number));
  return lines;
}

// The lines, each ended with `ending`.
std::string joined(const std::vector<std::string>& lines, std::string_view ending) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + std::string(ending);
  return bytes;
}

// A file of `count` numbered lines ended with CR LF.
std::string numberedLines(int count) { return joined(numbered(count), "\r\n"); }

// Fits the text to a screen row of 80 columns: a shorter one gains blanks, a longer one is cut.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// A status row: the message after its blanks, and the page numbers at column 73.
std::string statusRow(int blanks, std::string_view message, std::string_view numbers) {
  // 72 columns before the numbers put them at index 72, which is column 73 counted from 1.
  std::string row = std::string(static_cast<size_t>(blanks), ' ') + std::string(message);
  row.resize(72, ' ');
  return padded(row + std::string(numbers));
}

// The product's message entries 1 and 2, each 79 columns wide with its blanks.
const std::string PAGE_1_OF_2 = statusRow(4, " Press: PgDn - next page, ESC - return, F4 - search, F8 - print", "1/2 ");
const std::string PAGE_2_OF_2 =
    statusRow(2, " Press: PgUp - previous page, ESC - return, F4 - search, F8 - print", "2/2 ");
const std::string PORT_QUESTION_ROW = padded(" Please select a printer port:  A=LPT1  B=LPT2  C=LPT3  D=COM1  E=COM2");
const std::string SEARCH_PAUSE_ROW = padded(" Press a key to continue display of search results, ESC to stop ");

// One viewer session on a file of its own, with the product's messages in place so that status
// lines and panels have their texts.
class Viewing : public testing::InstallFixture {
 public:
  Viewing() { testing::useProductMessages(image()); }
  void view(const std::string& text, std::string_view keys) {
    drive().write("README.TXT", text);
    // The keys are queued before the call because viewTextFile() runs the whole session before it
    // returns; the last {Esc} of a key string is the one that leaves the viewer.
    type(keys);
    viewTextFile(run(), "C:\\README.TXT");
  }
  std::string printed(Port port = Port::LPT1) { return vm().devices().port(port).output; }
};

TEST(Viewer, ThirtyLinesMakeTwoPagesEachWithItsStatusLine) {
  Viewing f;
  f.view(numberedLines(30), "{PgDn}{Esc}");
  const Screen& first = f.screens().atKey(1);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(first.rowText(row), padded(lineText(row))) << row;
  EXPECT_EQ(first.rowText(25), PAGE_1_OF_2);
  EXPECT_EQ(first.cell(1, 1).attribute, makeAttribute(7, 0));
  EXPECT_EQ(first.cell(24, 80).attribute, makeAttribute(7, 0));
  EXPECT_EQ(first.cell(25, 1).attribute, makeAttribute(0, 7));
  // The message covers 79 columns, so the last cell of the row has to get its status colours apart
  // from the text.
  EXPECT_EQ(first.cell(25, 80), (platform::Cell{' ', makeAttribute(0, 7)}));
  const Screen& second = f.screens().atKey(2);
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(second.rowText(row), padded(lineText(24 + row))) << row;
  for (int row = 7; row <= 24; ++row) EXPECT_EQ(second.rowText(row), padded("")) << row;
  EXPECT_EQ(second.rowText(25), PAGE_2_OF_2);
}

// Key 2 finds the screen unchanged by PgUp, key 3 finds page 2, and key 4 finds page 2 again after
// the second PgDn.
TEST(Viewer, PageUpOnTheFirstPageAndPageDownOnTheLastDoNothing) {
  Viewing f;
  f.view(numberedLines(30), "{PgUp}{PgDn}{PgDn}{Esc}");
  EXPECT_EQ(cellsOf(f.screens().atKey(2)), cellsOf(f.screens().atKey(1)));
  EXPECT_EQ(f.screens().atKey(3).rowText(25), PAGE_2_OF_2);
  EXPECT_EQ(cellsOf(f.screens().atKey(4)), cellsOf(f.screens().atKey(3)));
}

// From page 2 of 3, each key once: a code read alone, so letters with a paging key's code
// page too.
TEST(Viewer, PagingKeysAndTheLettersThatShareTheirCodes) {
  const struct {
    const char* key;
    const char* page;
  } cases[] = {
      {"{PgDn}", "3/3"}, {"{Down}", "3/3"}, {"3", "3/3"}, {"2", "3/3"},       {"Q", "3/3"},      {"P", "3/3"},
      {"{PgUp}", "1/3"}, {"{Up}", "1/3"},   {"9", "1/3"}, {"8", "1/3"},       {"I", "1/3"},      {"H", "1/3"},
      {"q", "2/3"},      {"x", "2/3"},      {"4", "2/3"}, {"{Enter}", "2/3"}, {"{Home}", "2/3"}, {"{F1}", "2/3"},
  };
  for (const auto& c : cases) {
    // A new session for each key, so that each starts from page 2 and the result can be only 1/3,
    // 2/3 or 3/3.
    Viewing f;
    f.view(numberedLines(60), std::string("{PgDn}") + c.key + "{Esc}");
    EXPECT_EQ(f.screens().atKey(3).rowText(25).substr(72, 4), std::string(c.page) + " ") << c.key;
  }
}

// 1201 lines fill 50 pages and put one line on page 51. The first 50 PgDns reach it, so the 51st
// key is taken with it on the screen, and that key must change nothing.
TEST(Viewer, EveryLineIsCountedSoTheLastOfTwentyFourKPlusOneIsReached) {
  Viewing f;
  std::string keys;
  for (int page = 1; page <= 51; ++page) keys += "{PgDn}";
  f.view(numberedLines(24 * 50 + 1), keys + "{Esc}");
  const Screen& last = f.screens().atKey(51);
  EXPECT_EQ(last.rowText(1), padded(lineText(1201)));
  EXPECT_EQ(last.rowText(2), padded(""));
  EXPECT_EQ(last.rowText(25).substr(72, 8), "51/51   ");
  EXPECT_EQ(cellsOf(f.screens().atKey(52)), cellsOf(last));
}

TEST(Viewer, ALongLineIsCutOnTheScreenAndPrintedWholeWithAFormFeedAtTheEnd) {
  Viewing f;
  // 12 + 90 + 1 = 103 characters: more than the 80 columns of the screen but within the 255 that
  // are read, so the closing bar is missing on the screen and present in the printout.
  const std::string longLine = "Range table " + std::string(90, '-') + "|";
  const std::string overLong(300, '#');  // a line is read up to 255 characters
  f.view(longLine + "\r\nshort\r\n" + overLong + "\r\n", "{F8}a{Esc}");
  EXPECT_EQ(f.screens().atKey(1).rowText(1), longLine.substr(0, 80));
  EXPECT_EQ(f.screens().atKey(1).rowText(3), overLong.substr(0, 80));
  EXPECT_EQ(f.screens().atKey(2).rowText(25), PORT_QUESTION_ROW);
  // The 300 characters come out as 255, the rest of that line being lost to the printer as well;
  // the form feed has a line end of its own.
  EXPECT_EQ(f.printed(), longLine + "\r\nshort\r\n" + std::string(255, '#') + "\r\n\f\r\n");
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).closes, 1);
  EXPECT_EQ(cellsOf(f.screens().atKey(3)), cellsOf(f.screens().atKey(1)));
}

TEST(Viewer, ThePortLettersChooseTheirDevicesAndAnyOtherKeyPrintsNothing) {
  const struct {
    const char* key;
    std::optional<Port> port;
  } cases[] = {{"a", Port::LPT1},
               {"B", Port::LPT2},
               {"c", Port::LPT3},
               {"D", Port::COM1},
               {"e", Port::COM2},
               {"x", std::nullopt},
               {"{Esc}", std::nullopt},
               // F8's 0 answers the question; its second code then asks it again.
               {"{F8}{Esc}", std::nullopt}};
  for (const auto& c : cases) {
    Viewing f;
    // All five ports are present, so that a letter sent to the wrong device would leave its output
    // there to be seen, and COM1 and COM2 can be opened at all.
    for (const Port port : {Port::LPT1, Port::LPT2, Port::LPT3, Port::COM1, Port::COM2}) {
      f.vm().devices().setPresent(port, true);
    }
    f.view("one\r\ntwo\r\n", std::string("{F8}") + c.key + "{Esc}");
    for (const Port port : {Port::LPT1, Port::LPT2, Port::LPT3, Port::COM1, Port::COM2}) {
      // An empty optional equals no port, so the cases without one expect five silent ports that
      // were never opened.
      EXPECT_EQ(f.printed(port), c.port == port ? "one\r\ntwo\r\n\f\r\n" : "")
          << c.key << " " << platform::portName(port);
      EXPECT_EQ(f.vm().devices().port(port).opens, c.port == port ? 1 : 0) << c.key;
    }
    // The last key taken is the {Esc} that leaves the viewer, whatever number of keys the case
    // needed; the file's first page must be back by then.
    EXPECT_EQ(cellsOf(f.screens().atKey(f.keysTaken())), cellsOf(f.screens().atKey(1))) << c.key;
  }
}

TEST(Viewer, APrinterFaultShowsPanel160ForTheLineAndEscapeEndsTheLines) {
  const struct {
    const char* answer;
    const char* printed;
  } cases[] = {
      // The refused line is not sent again; the others and the form feed go out.
      {"x", "Line 001\r\nLine 002\r\nLine 004\r\nLine 005\r\n\f\r\n"},
      {"{Esc}", "Line 001\r\nLine 002\r\n\f\r\n"},
  };
  for (const auto& c : cases) {
    Viewing f;
    f.vm().devices().setFault(Port::LPT1, platform::PortFault{platform::PrinterCondition::OutOfPaper, std::nullopt, 3});
    f.view(numberedLines(5), std::string("{F8}a") + c.answer + "{Esc}");
    EXPECT_TRUE(f.panelTitleAtKey(3, "Printer error")) << c.answer;
    EXPECT_EQ(f.printed(), c.printed) << c.answer;
    EXPECT_EQ(cellsOf(f.screens().atKey(4)), cellsOf(f.screens().atKey(1))) << c.answer;
  }
}

// A print command prints its job whole or not at all: when it fails, the panel's retry
// sends the whole file again to a fresh job, and Escape gives the printout up unprinted.
// A device that fails at its close has had every line; its panel only tells.
TEST(Viewer, AFailedPrintJobIsSentAgainWholeOrAbandoned) {
  using platform::PortFault;
  using platform::PrinterCondition;
  // Five lines of 10 bytes and the 3 of the form feed line, 53 bytes in all. A fault set at that
  // size lets every byte through, so the trouble shows up only when the port is closed.
  const std::string whole = numberedLines(5) + "\f\r\n";
  const PortFault atClose{PrinterCondition::DeviceFault, whole.size(), std::nullopt};
  const PortFault atLine3{PrinterCondition::Timeout, std::nullopt, 3};
  const struct {
    const char* label;
    // Whether the port takes the printout as one job. The last case has the same fault as the
    // first with this off, and there the answer to the panel sends nothing again.
    bool spooled;
    PortFault fault;
    const char* answer;
    std::string received;
    int opens;
    // A close that fails is not counted, nor is a job given up: a retried job has two opens and
    // one close, an abandoned one has one open and none.
    int closes;
  } cases[] = {
      {"job fails at its close, retried", true, atClose, "{Enter}", whole + whole, 2, 1},
      {"job fails at its close, abandoned", true, atClose, "{Esc}", whole, 1, 0},
      {"job stalls at line 3, retried", true, atLine3, "x", numberedLines(2) + whole, 2, 1},
      {"job stalls at line 3, abandoned", true, atLine3, "{Esc}", numberedLines(2), 1, 0},
      {"device fails at its close", false, atClose, "{Enter}", whole, 1, 0},
  };
  for (const auto& c : cases) {
    Viewing f;
    platform::VirtualPort& port = f.vm().devices().port(Port::LPT1);
    port.spooled = c.spooled;
    f.vm().devices().setFault(Port::LPT1, c.fault);
    f.view(numberedLines(5), std::string("{F8}a") + c.answer + "{Esc}");
    EXPECT_TRUE(f.panelTitleAtKey(3, "Printer error")) << c.label;
    // F8, the port, the panel's answer and Esc. A second panel would take the Esc as its own
    // answer, and the screen at key 4 would then not be the first page.
    EXPECT_EQ(f.keysTaken(), 4u) << c.label << ": one panel only";
    EXPECT_EQ(f.printed(), c.received) << c.label;
    EXPECT_EQ(port.opens, c.opens) << c.label;
    EXPECT_EQ(port.closes, c.closes) << c.label;
    EXPECT_EQ(cellsOf(f.screens().atKey(4)), cellsOf(f.screens().atKey(1))) << c.label;
  }
}

// COM1 is not set present here, unlike in the test of the port letters. The blank after d answers
// the panel at key 3, and the viewer is back on its first page at key 4.
TEST(Viewer, APortThatCannotBeOpenedShowsPanel160AndPrintsNothing) {
  Viewing f;
  f.view(numberedLines(5), "{F8}d {Esc}");
  EXPECT_TRUE(f.panelTitleAtKey(3, "Printer error"));
  EXPECT_EQ(f.printed(Port::COM1), "");
  EXPECT_EQ(cellsOf(f.screens().atKey(4)), cellsOf(f.screens().atKey(1)));
}

// Line numbers count from 1. The search word stands only in the chosen lines, so the hits of a
// search are known beforehand.
std::string hundredLinesWith(const std::vector<int>& needleLines) {
  std::string file;
  for (int number = 1; number <= 100; ++number) {
    bool needle = false;
    for (const int line : needleLines) needle = needle || line == number;
    file += lineText(number) + (needle ? " holds the needle here" : " holds nothing") + "\r\n";
  }
  return file;
}

TEST(Viewer, ASearchPassesBatchesWithoutAHitAndPausesOnTheOneWithIt) {
  Viewing f;
  // F4, six letters, Enter (keys 0-7), the pause (8), Esc (9).
  f.view(hundredLinesWith({40}), "{F4}needle{Enter} {Esc}");
  const Screen& asking = f.screens().atKey(2);
  // The question takes 28 columns with its last blank, and the empty field begins on that blank,
  // where the cursor waits.
  EXPECT_EQ(asking.rowText(25).substr(0, 28), " Enter text to search for:  ");
  EXPECT_EQ(asking.cursorRow(), 25);
  EXPECT_EQ(asking.cursorColumn(), 28);
  EXPECT_EQ(asking.cell(25, 57).attribute, makeAttribute(0, 7));
  const Screen& paused = f.screens().atKey(9);
  EXPECT_EQ(paused.rowText(1), padded(lineText(25) + " holds nothing"));
  EXPECT_EQ(paused.rowText(16), padded(lineText(40) + " holds the needle here"));
  for (int column = 1; column <= 80; ++column) {
    const bool hit = column >= 20 && column < 26;
    EXPECT_EQ(paused.cell(16, column).attribute, hit ? makeAttribute(0, 7) : makeAttribute(7, 0)) << column;
  }
  EXPECT_EQ(paused.rowText(25), SEARCH_PAUSE_ROW);
  EXPECT_EQ(f.keysTaken(), 10u);
  EXPECT_EQ(cellsOf(f.screens().atKey(10)), cellsOf(f.screens().atKey(1)));
}

TEST(Viewer, EscapeAtAPauseEndsTheSearchAndAnEmptyTextFindsNothing) {
  const struct {
    const char* keys;
    size_t keysTaken;
  } cases[] = {
      {"{F4}needle{Enter}{Esc}{Esc}", 10},  // paused at line 10, stopped there: no pause at 40
      {"{F4}{Enter}{Esc}", 3},
      {"{F4}   {Esc}{Esc}", 6},  // Escape in the field searches for the text without its blanks
  };
  for (const auto& c : cases) {
    Viewing f;
    f.view(hundredLinesWith({10, 40}), c.keys);
    EXPECT_EQ(f.keysTaken(), c.keysTaken) << c.keys;
    // Catches a pause too many, which the count of keys would not: the final {Esc} would then be
    // taken with the pause on the screen instead of the first page.
    EXPECT_EQ(cellsOf(f.screens().atKey(c.keysTaken)), cellsOf(f.screens().atKey(1))) << c.keys;
  }
}

TEST(Viewer, AFileThatCannotBeOpenedCostsOnePanelNamingItAndReturns) {
  Viewing f;
  const std::string before = f.fillWithPattern();
  f.type("{Esc}");
  viewTextFile(f.run(), "C:\\DOCS\\README.TXT");
  // The panel's title has the file's name without its directory. The {Esc} answers the panel, and
  // afterwards the pattern drawn before the call must be whole again.
  EXPECT_TRUE(f.panelTitleAtKey(1, "Cannot locate file README.TXT"));
  EXPECT_EQ(cellsOf(f.screen()), before);
}

TEST(ViewedFile, LineEndsTheTextsEndAndTheLengthOfALine) {
  // The third case, traced: the lone CR ends "one", the CR LF ends "two", the next CR LF ends an
  // empty line and the last LF another, four lines in all.
  const struct {
    const char* label;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF alone, no end on the last line", "one\ntwo", {"one", "two"}},
      {"CR alone and empty lines", "one\rtwo\r\n\r\n\n", {"one", "two", "", ""}},
      {"Ctrl-Z ends the text", "one\r\ntwo\x1Athree\r\n", {"one", "two"}},
      {"nothing", "", {}},
      {"one empty line", "\r\n", {""}},
      {"a line of 300", std::string(300, 'x') + "\r\nnext", {std::string(255, 'x'), "next"}},
      // Long enough for the pass over whole blocks.
      {"many CR LF lines", joined(numbered(200), "\r\n"), numbered(200)},
      {"many LF lines", joined(numbered(200), "\n"), numbered(200)},
      {"many lone CR lines", joined(numbered(200), "\r"), numbered(200)},
      {"Ctrl-Z after many lines", joined(numbered(200), "\r\n") + "\x1A" + joined(numbered(5), "\r\n"), numbered(200)},
      {"Ctrl-Z inside a long line", joined(numbered(99), "\n") + std::string(100, 'y') + "\x1A" + std::string(100, 'z'),
       [] {
         // The 100 characters before the Ctrl-Z make a last line of their own though no line end
         // follows them, and the ones after it must not be read.
         std::vector<std::string> lines = numbered(99);
         lines.push_back(std::string(100, 'y'));
         return lines;
       }()},
  };
  for (const auto& c : cases) {
    platform::TempDirectory drive;
    drive.write("T.TXT", c.bytes);
    auto vm = platform::VirtualMachine::onDirectory(drive.path());
    ViewedFile file(vm->dos());
    ASSERT_EQ(file.open("T.TXT"), platform::DosError::None);
    file.index();
    // index() and readLine() find the line ends in separate passes, so the count and the lines
    // read are both held against the same list. Reading starts at the first line because index()
    // goes back to the start.
    EXPECT_EQ(file.lineCount(), c.lines.size()) << c.label;
    std::vector<std::string> read;
    for (std::string line; file.readLine(line);) read.push_back(line);
    EXPECT_EQ(read, c.lines) << c.label;
  }
}

TEST(ViewedFile, EveryPageStartsWhereItsFirstLineDoesAcrossLineEndsAndBlocks) {
  // A first line that puts its CR last in the reader's first block of 256 KB and its LF
  // first in the next; the lines after it end with LF or CR LF.
  std::string bytes = std::string(262143, 'x') + "\r\n";
  for (int number = 2; number <= 100; ++number) bytes += lineText(number) + (number % 3 == 0 ? "\n" : "\r\n");
  platform::TempDirectory drive;
  drive.write("T.TXT", bytes);
  auto vm = platform::VirtualMachine::onDirectory(drive.path());
  ViewedFile file(vm->dos());
  ASSERT_EQ(file.open("T.TXT"), platform::DosError::None);
  file.index();
  EXPECT_EQ(file.lineCount(), 100u);
  for (const uint32_t line : {96u, 24u, 48u, 1u, 72u, 25u}) {
    file.seekLine(line);
    std::string read;
    ASSERT_TRUE(file.readLine(read));
    EXPECT_EQ(read, lineText(static_cast<int>(line) + 1)) << line;
  }
  // One past the last line, 99, so nothing may be left to read.
  file.seekLine(100);
  EXPECT_TRUE(file.atEnd());
}

TEST(ViewFileStep, TheViewerTakesTheScriptsColoursAndClosesEveryWindowAfterIt) {
  testing::ScriptRun run(R"(
    VIEWER_TEXT_COLOURS 14, 1
    VIEWER_STATUS_COLOURS 15, 4
    OPEN_WINDOW 10, 5, 20, 5, 2, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', '\xDD', '\xDE', "", ""
    VIEW_FILE "README.TXT"
    WAIT_KEY 13, 0, 0, 0
)");
  run.drive().write("README.TXT", "first line\r\n");
  // The {Esc} leaves the viewer at key 1, and {Enter}, code 13, is what WAIT_KEY waits for at key
  // 2; that second screen shows what the viewer left behind.
  EXPECT_EQ(run.run("{Esc}{Enter}").end, platform::RunOutcome::End::Exited);
  const Screen& viewing = run.screens().atKey(1);
  EXPECT_EQ(viewing.rowText(1), padded("first line"));
  EXPECT_EQ(viewing.cell(1, 1).attribute, makeAttribute(14, 1));
  EXPECT_EQ(viewing.cell(25, 1).attribute, makeAttribute(15, 4));
  // The window's cells show again what was under it before it opened.
  const Screen& after = run.screens().atKey(2);
  EXPECT_EQ(after.cell(6, 12), (platform::Cell{' ', makeAttribute(7, 0)}));
  // Where no window had been, the viewer's own text and colours are still on the screen after it
  // has ended.
  EXPECT_EQ(after.cell(1, 1), viewing.cell(1, 1));
}

}  // namespace
}  // namespace install
