// LPTPICK from start to end on the files of its directory.

#include "lptpick/lptpick.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lptpick/tests/lptpick_fixture.h"
#include "platform/screen.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/screen_reader.h"

namespace lptpick::testing {
namespace {

using platform::RunOutcome;

// Each test puts PRINTERS.DAT and ZORTA.EXE into the fixture's directory, runs the whole program
// on a string of keys, and checks what is left on the screen and on disk. screens().atKey(n) is
// the screen as it stood when key n was taken, counted from 1 and with refused keys included. Rows
// and columns of cell() count from 1, but rowText() gives a plain string, so offset 21 in it is
// column 22.
class LptpickTest : public LptpickFixture {
 protected:
  // Makers with these numbers of models.
  void installMakers(const std::vector<int>& modelsPerMaker, const ZortaExe& exe = {}) {
    // The driver of model m of maker n is named DnMm, so a field that holds D1M2 tells which entry
    // was picked.
    install(numberedDatabase(modelsPerMaker), exe);
  }
  void install(const std::vector<std::string>& database, const ZortaExe& exe = {}) {
    dir().write("PRINTERS.DAT", fileOf(database));
    dir().write("ZORTA.EXE", makeZortaExe(exe));
  }
  std::string zorta() const { return dir().read("ZORTA.EXE"); }
};

TEST_F(LptpickTest, TitleScreenAndStatusLineOfTheLoadedDatabase) {
  installMakers({2, 5, 1});
  // The maker list refuses x and waits for another key, so the run ends with the keys used up and
  // the list still on the screen.
  EXPECT_EQ(runProgram("x").end, RunOutcome::End::KeysExhausted);
  EXPECT_EQ(textAt(screen(), 1, 22, 36), "\xAF ZORTA Graphics Printer Selection \xAE");
  EXPECT_EQ(screen().cell(1, 22).attribute, NORMAL);
  EXPECT_EQ(platform::trim(screen().rowText(25)), "Found: 8 printers by 3 makers.");
  EXPECT_EQ(screen().cell(25, 1).attribute, platform::makeAttribute(15, 7));
  EXPECT_EQ(screen().cell(25, 40).attribute, platform::makeAttribute(15, 7));
  // The second box stays beside the maker window, which is narrower.
  const platform::Screen& list = screens().atKey(1);
  // 218 and 217 are the corners of a box on columns 28 to 52; the maker window takes only 32 to
  // 48.
  EXPECT_EQ(list.cell(10, 28).character, 218);
  EXPECT_EQ(list.cell(14, 52).character, 217);
  EXPECT_EQ(list.cell(2, 1).character, 176);
}

TEST_F(LptpickTest, AMissingDatabaseEndsWithFileNotFoundAndWritesNothing) {
  dir().write("ZORTA.EXE", makeZortaExe());
  dir().write("ztshelit.bat", "");
  const RunOutcome outcome = runProgram("");
  EXPECT_EQ(outcome.end, RunOutcome::End::Failure);
  EXPECT_EQ(outcome.failure, "File not found (PRINTERS.DAT)");
  EXPECT_EQ(screen().rowText(12).find("Accessing PRINTERS.DAT data file..."), 22u);
  EXPECT_EQ(zorta(), makeZortaExe());
  EXPECT_FALSE(dir().exists("PPPPPPPP.PPP"));
}

TEST_F(LptpickTest, SeveralPortsScreenWithLpt1AndLpt3) {
  installMakers({2, 1});
  // LPT1 is there without being asked for; the two flags add LPT2 and LPT3. With more than one
  // port the program asks for a port number before it asks Y or N.
  setPorts(false, true);
  runProgram("{Enter}{Enter}2x{Esc}z");
  const platform::Screen& ports = screens().atKey(3);
  auto row = [&](int r) { return ports.rowText(r); };
  EXPECT_EQ(row(6).substr(21, 37), "ZORTA shows \"ALB10\" assigned to LPT1:");
  EXPECT_EQ(row(7).substr(29, 20), std::string(16, ' ') + "and ");
  EXPECT_EQ(row(8).substr(21, 37), "            \"CPL12\" assigned to LPT3:");
  EXPECT_EQ(row(9).substr(9, 61), "\xC3" + std::string(59, '\xC4') + "\xB6");
  EXPECT_EQ(row(11).find("You have selected: D1M1.PRD"), 26u);
  EXPECT_EQ(row(13).substr(15, 37), "Assign D1M1.PRD to LPT<1>: LPT<3>:   ");
  EXPECT_EQ(ports.cell(13, 37).attribute, NORMAL);
  // The row's text starts at offset 15 and "<1>" lies 22 characters into it, so it begins at
  // column 15 + 22 + 1 = 38. Only the digit and its brackets have the other colour; the colon in
  // column 41 is normal again.
  EXPECT_EQ(ports.cell(13, 38).attribute, platform::makeAttribute(10, 1));  // "<1>"
  EXPECT_EQ(ports.cell(13, 41).attribute, NORMAL);
  EXPECT_EQ(ports.cell(13, 46).attribute, platform::makeAttribute(10, 1));  // "<3>"
  EXPECT_EQ(ports.cell(13, 49).attribute, NORMAL);
  // 2 and x are refused; Esc leaves and keeps every driver.
  EXPECT_EQ(alertTones(), 2);
  EXPECT_EQ(screens().atKey(6).rowText(17).find("[ESC]aping...no changes made to existing drivers."), 15u);
  EXPECT_EQ(screens().atKey(6).rowText(20).substr(31, 17), "\xAF press any key \xAE");
  EXPECT_EQ(zorta(), makeZortaExe());
}

TEST_F(LptpickTest, TwoAssignmentsInOneRunAreBothOnDisk) {
  installMakers({2, 1});
  setPorts(true, true);
  // Model 1 of maker 1 to LPT1, another; maker 2's model to LPT2, no more.
  EXPECT_EQ(runProgram("{Enter}{Enter}1y{Down}{Enter}{Enter}2nx").end, RunOutcome::End::Exited);
  EXPECT_EQ(driverField(1), "D1M1    ");
  EXPECT_EQ(driverField(2), "D2M1    ");
  EXPECT_EQ(driverField(3), "CPL12   ");
  const platform::Screen& question = screens().atKey(4);
  EXPECT_EQ(question.rowText(17).find("Assigning D1M1.PRD to LPT1:"), 26u);
  EXPECT_EQ(question.rowText(19).substr(22, 35), "Make another assignment? ([Y] or N)");
  const platform::Screen& second = screens().atKey(8);
  EXPECT_EQ(second.rowText(6).substr(21, 36), "ZORTA shows \"D1M1\" assigned to LPT1:");
  EXPECT_EQ(second.rowText(7).substr(21, 37), "            \"BRW11\" assigned to LPT2:");
  EXPECT_EQ(second.rowText(8).substr(9, 1), "\xB3");
  EXPECT_EQ(second.rowText(8).substr(21, 37), "            \"CPL12\" assigned to LPT3:");
  // No blanks the messages on rows 17 and 19, then the common end.
  const platform::Screen& end = screens().atKey(10);
  EXPECT_EQ(end.rowText(17).substr(10, 59), std::string(59, ' '));
  EXPECT_EQ(end.rowText(19).substr(10, 59), std::string(59, ' '));
  EXPECT_EQ(end.rowText(20).substr(31, 17), "\xAF press any key \xAE");
  EXPECT_EQ(screen().rowText(1), std::string(80, ' '));
  EXPECT_EQ(screen().cell(1, 1).attribute, platform::makeAttribute(7, 0));
}

TEST_F(LptpickTest, EscAtThePortPromptKeepsAnEarlierAssignment) {
  installMakers({2, 1});
  setPorts(true, false);
  // Model 2 goes to LPT2 first; Esc then comes at the second port prompt. No key is left for the
  // closing prompt, and the run still counts as Exited.
  EXPECT_EQ(runProgram("{Enter}{Down}{Enter}2y{Enter}{Enter}{Esc}").end, RunOutcome::End::Exited);
  EXPECT_EQ(driverField(1), "ALB10   ");
  EXPECT_EQ(driverField(2), "D1M2    ");
}

TEST_F(LptpickTest, OnePortYesWritesOnlyTheLpt1Field) {
  installMakers({3});
  EXPECT_EQ(runProgram("{End}{Enter}{Enter}yx").end, RunOutcome::End::Exited);  // {End} in the maker list
  const platform::Screen& asked = screens().atKey(4);
  EXPECT_EQ(asked.rowText(11).find("ZORTA is currently configured to use ALB10.PRD"), 16u);
  EXPECT_EQ(asked.rowText(13).substr(15, 46), "Reconfigure ZORTA to use D1M1.PRD ? ([Y] or N)");
  EXPECT_EQ(asked.cell(8, 10).character, 213);
  EXPECT_EQ(asked.cell(19, 70).character, 189);
  EXPECT_EQ(screens().atKey(5).rowText(17).find("Writing ZORTA default data..."), 25u);
  EXPECT_EQ(screens().atKey(5).rowText(19).substr(31, 17), "\xAF press any key \xAE");
  EXPECT_EQ(driverField(1), "D1M1    ");
  // The other two keep their names, as trimmed when read.
  EXPECT_EQ(driverField(2), "BRW11   ");
  EXPECT_EQ(driverField(3), "CPL12   ");
}

TEST_F(LptpickTest, OnePortNoKeepsTheDefaultPortsDriver) {
  // The driver named as kept is that of the default port, so it is BRW11 of LPT2 and not ALB10 of
  // LPT1, although the program sees one port only.
  installMakers({3}, ZortaExe{.defaultPort = "LPT2:"});
  EXPECT_EQ(runProgram("{Enter}{Enter}nx").end, RunOutcome::End::Exited);
  EXPECT_EQ(screens().atKey(4).rowText(17).find("Retaining BRW11.PRD printer driver."), 22u);
  EXPECT_EQ(zorta(), makeZortaExe(ZortaExe{.defaultPort = "LPT2:"}));
}

TEST_F(LptpickTest, OnlyTheDriverFieldsOfZortaExeChange) {
  // normalFore 0: LPTPICK colours its screens with its own defaults and still writes back
  // the colours as they were.
  const ZortaExe exe{.colours = {0, 1, 2, 3, 4, 5, 6, 7}, .drivers = {"A", "B", "C"}, .size = 5000};
  installMakers({1, 1, 1}, exe);
  setPorts(true, true);
  const std::string before = makeZortaExe(exe);
  // D1M1 goes to LPT3 in the first round and to LPT1 in the second, which leaves B between them as
  // the field that no key touched.
  EXPECT_EQ(runProgram("{Enter}{Enter}3y{Enter}{Enter}1n").end, RunOutcome::End::Exited);
  const std::string after = zorta();
  ASSERT_EQ(after.size(), before.size());
  for (size_t offset = 0; offset < before.size(); ++offset) {
    // Three driver fields of eight characters from offset 119 take 24 bytes, 119 to 142; a shorter
    // name is filled up with blanks.
    if (offset >= 119 && offset <= 142) continue;
    ASSERT_EQ(after[offset], before[offset]) << "offset " << offset;
  }
  EXPECT_EQ(after.substr(119, 24), "D1M1    B       D1M1    ");
}

TEST(ScreenColours, LptpicksOwnForABlockWithoutNormalForeKeepingItsBackground) {
  // A first number of 0 stands for a block without colours: the others are replaced too, except
  // the second, the background, so {0, 1, 2, ...} gives {7, 1, 0, 15, ...}.
  EXPECT_EQ(screenColours(console::ColourScheme{0, 1, 2, 3, 4, 5, 6, 7}),
            (console::ColourScheme{7, 1, 0, 15, 15, 7, 15, 7}));
  EXPECT_EQ(screenColours(console::ColourScheme{0, 0, 0, 0, 0, 0, 0, 0}),
            (console::ColourScheme{7, 0, 0, 15, 15, 7, 15, 7}));
  // A first number other than 0 passes the whole block through unchanged, negative values
  // included.
  EXPECT_EQ(screenColours(console::ColourScheme{14, 0, 7, 11, 15, 2, 15, -2}),
            (console::ColourScheme{14, 0, 7, 11, 15, 2, 15, -2}));
}

TEST_F(LptpickTest, LptpicksOwnColoursWhenTheBlockHasNone) {
  installMakers({1}, ZortaExe{.colours = {0, 1, 2, 3, 4, 5, 6, 7}});
  runProgram("");
  EXPECT_EQ(screen().cell(1, 30).attribute, platform::makeAttribute(7, 1));
  EXPECT_EQ(screen().cell(25, 30).attribute, platform::makeAttribute(7, 0));  // barColour 0
  EXPECT_EQ(screen().cell(2, 1).attribute, platform::makeAttribute(0, 1));    // the backdrop shade
}

TEST_F(LptpickTest, FlagFileFollowsTheMarkerAndTheWrites) {
  struct Case {
    bool marker;
    bool oldFlag;
    const char* keys;  // one port only
    bool flagAfter;
  };
  // A flag file left from an earlier run goes in each of these cases, marker or not. It is made
  // anew only when the marker exists and a driver was written, so the N and Esc rows end without
  // one.
  const std::vector<Case> cases = {
      {false, false, "{Enter}{Enter}y", false},
      {false, true, "{Enter}{Enter}y", false},
      {true, false, "{Enter}{Enter}y", true},
      {true, true, "{Enter}{Enter}n", false},
      {true, true, "{Esc}", false},
      {true, false, "{Enter}{Enter}n", false},
  };
  for (const auto& c : cases) {
    platform::TempDirectory here;
    auto machine = platform::VirtualMachine::onDirectory(here.path());
    here.write("PRINTERS.DAT", fileOf(numberedDatabase({2})));
    here.write("ZORTA.EXE", makeZortaExe());
    if (c.marker) here.write("ztshelit.bat", "");
    if (c.oldFlag) here.write("PPPPPPPP.PPP", "old");
    machine->type(c.keys);
    EXPECT_EQ(machine->run(lptpick::run).end, RunOutcome::End::Exited) << c.keys;
    EXPECT_EQ(here.exists("PPPPPPPP.PPP"), c.flagAfter) << c.marker << c.oldFlag << c.keys;
    if (c.flagAfter) {
      EXPECT_EQ(here.read("PPPPPPPP.PPP"), "Print config flag file.\r\n");
    }
  }
}

TEST_F(LptpickTest, FlagFileIsRewrittenAfterEveryAssignment) {
  installMakers({1, 1});
  setPorts(true, false);
  dir().write("ztshelit.bat", "");
  // Two writes make the flag file twice; a single line in it shows that the second replaced the
  // first instead of adding to it.
  runProgram("{Enter}{Enter}1y{Enter}{Enter}2n");
  EXPECT_EQ(dir().read("PPPPPPPP.PPP"), "Print config flag file.\r\n");
}

// ZORTA.EXE is opened for writing before anything else happens, so a user is never let
// through the lists to a choice that cannot be recorded; the file is never created.
TEST_F(LptpickTest, AZortaExeThatCannotBeWrittenEndsTheProgramBeforeAnyWork) {
  for (bool present : {false, true}) {
    platform::TempDirectory here;
    auto machine = platform::VirtualMachine::onDirectory(here.path());
    here.write("PRINTERS.DAT", fileOf(numberedDatabase({1})));
    here.write("PPPPPPPP.PPP", "left from before");
    if (present) {
      here.write("ZORTA.EXE", makeZortaExe());
      std::filesystem::permissions(here.file("ZORTA.EXE"), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    }
    machine->type("{Enter}{Enter}y");
    const RunOutcome outcome = machine->run(lptpick::run);
    EXPECT_EQ(outcome.end, RunOutcome::End::Failure) << present;
    EXPECT_EQ(outcome.failure, present ? "Permission denied (ZORTA.EXE)" : "File not found (ZORTA.EXE)");
    EXPECT_EQ(machine->keys().keysTaken(), 0);
    EXPECT_EQ(machine->screen().rowText(1), std::string(80, ' ')) << "nothing was drawn";
    // The old flag file is still there, so its removal comes after ZORTA.EXE has been opened.
    EXPECT_EQ(here.read("PPPPPPPP.PPP"), "left from before");
    EXPECT_EQ(here.exists("ZORTA.EXE"), present);
  }
}

TEST_F(LptpickTest, AFlagFileThatCannotBeMadeEndsWithTheUnhandledErrorReport) {
  installMakers({1});
  dir().write("ztshelit.bat", "");
  // A directory of that name cannot be replaced by a file, so making the flag file fails after the
  // driver was already written.
  dir().makeDirectory("PPPPPPPP.PPP");
  const RunOutcome outcome = runProgram("{Enter}{Enter}y");
  EXPECT_EQ(outcome.end, RunOutcome::End::Failure);
  EXPECT_EQ(outcome.failure, "Permission denied (PPPPPPPP.PPP)");
  // The settings go to disk before the flag file is tried.
  EXPECT_EQ(driverField(1), "D1M1    ");
}

// PRINTERS.DAT is held mapped from the host directory; cut short on the host while the
// maker list is up, the bytes it lost read as zeros (a cut inside a page with no bus error
// at all), and no choice made from the file may reach ZORTA.EXE then: the run ends as a
// failed read of the file.
TEST_F(LptpickTest, ADatabaseCutShortWhileHeldStopsTheWrite) {
  // Access past the last page that a cut file still covers raises a bus error, while the rest of
  // that page reads as zeros; the cuts are set by the host's page size to meet both cases.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const struct {
    size_t cutTo;
    const char* keys;
  } cases[] = {
      {0, "{Enter}{Enter}y"},
      {page, "{Down}{Enter}{Enter}y"},  // maker 2's models lie past the first page
      {page, "{Enter}{Enter}y"},        // maker 1's first models lie in it
      {page + 100, "{Enter}{Enter}y"},  // a cut inside a page
  };
  for (const auto& c : cases) {
    platform::TempDirectory here;
    here.write("PRINTERS.DAT", fileOf(numberedDatabase({200, 200})));
    here.write("ZORTA.EXE", makeZortaExe());
    // The file must reach well past the largest cut, page + 100 bytes, or resize_file would make
    // it longer instead of shorter.
    ASSERT_GT(here.read("PRINTERS.DAT").size(), 4 * page);
    auto machine = platform::VirtualMachine::onDirectory(here.path());
    bool cut = false;
    machine->keys().addKeyListener([&](platform::KeyEvent) {
      // std::exchange lets only the first key make the cut: by then the program holds the file and
      // shows the maker list, and a later key finds it done.
      if (!std::exchange(cut, true)) std::filesystem::resize_file(here.file("PRINTERS.DAT"), c.cutTo);
    });
    machine->type(c.keys);
    const RunOutcome outcome = machine->run(lptpick::run);
    ASSERT_TRUE(cut);
    EXPECT_EQ(outcome.end, RunOutcome::End::Failure) << c.cutTo << c.keys;
    EXPECT_EQ(outcome.failure, "Device I/O error (PRINTERS.DAT)") << c.cutTo << c.keys;
    // Even where the chosen model's own line survives the cut, as for maker 1 with the first page
    // kept, nothing is written.
    EXPECT_EQ(here.read("ZORTA.EXE"), makeZortaExe()) << c.cutTo << c.keys;
    EXPECT_FALSE(here.exists("PPPPPPPP.PPP")) << c.cutTo << c.keys;
  }
}

TEST_F(LptpickTest, AModelWithoutADriverStoresBlanks) {
  install(std::vector<std::string>{"Nodriver Co", modelLine("Bare 1", "")});
  runProgram("{Enter}{Enter}yx");
  // The name is empty but .PRD is still added, so the text is four characters shorter than with
  // D1M1, 42 against 46.
  EXPECT_EQ(screens().atKey(3).rowText(13).substr(15, 42), "Reconfigure ZORTA to use .PRD ? ([Y] or N)");
  EXPECT_EQ(driverField(1), std::string(8, ' '));
}

TEST_F(LptpickTest, ADatabaseWithNothingToChooseSaysSo) {
  // An empty file, makers without models and a model ahead of any maker all leave no printer to
  // choose.
  for (const auto& lines : {std::vector<std::string>{}, std::vector<std::string>{"Maker only", "Another"},
                            std::vector<std::string>{"   a model without a maker"}}) {
    install(lines);
    screens().clear();
    EXPECT_EQ(runProgram("x").end, RunOutcome::End::Exited);
    EXPECT_EQ(screens().atKey(1).rowText(12).find("PRINTERS.DAT lists no printers."), 24u);
    EXPECT_EQ(zorta(), makeZortaExe());
  }
}

TEST_F(LptpickTest, BackToTheMakersStartsTheirListAtTheTop) {
  installMakers({1, 1, 1});
  // The third maker's models are left by M; if the list kept its place, row 6 would be highlighted
  // again and Enter would choose maker 3.
  runProgram("{Down}{Down}{Enter}M{Enter}");
  // The maker list again, from its first page, with the first maker highlighted.
  const platform::Screen& again = screens().atKey(5);
  EXPECT_EQ(again.cell(4, 34).attribute, HIGHLIGHT);
  EXPECT_EQ(again.cell(6, 34).attribute, NORMAL);
  EXPECT_EQ(again.rowText(4).substr(34, 8), "Maker 01");
  // Enter there chose maker 1.
  EXPECT_EQ(textAt(screen(), 14, 13, 9), "Model 1-1");
}

}  // namespace
}  // namespace lptpick::testing
