// The target dialogue: drive, directory, the floppy checks, the questions and their back
// edges, and the directories it makes.
#include "manjoin/target_dialogue.h"

#include <gtest/gtest.h>

#include "manjoin/tests/manjoin_fixture.h"

namespace manjoin {
namespace {

using platform::makeAttribute;
using testing::CLEAR_FIELD;
using testing::expectCentred;
using testing::expectText;
using testing::Floppy;
using testing::JOINED_TEXT;
using testing::ManjoinFixture;
using testing::REQUIRED_BYTES;

const std::string EXISTS = "C:\\ZORTA330\\ZORTASW.DOC exists!";
const std::string EXIT_HINT = "(\xFE press [N] to exit utility)";

// CLEAR_FIELD goes ahead of the typed name because the directory field opens with ZORTA330 already
// in it.
std::string directory(const std::string& typed) { return CLEAR_FIELD + typed + "{Enter}"; }

// At a key in the drive field and a key in the directory field once the dialogue is drawn: the defaults.
void expectDefaultsOffered(const platform::Screen& atDrive, const platform::Screen& atDirectory) {
  expectText(atDrive, 6, 17, "Drive: C:\\");
  // Row 11 lies just under the dialogue's usual bottom border on row 10. A question with a hint
  // stretches the box down to row 12, so the shade character here proves the taller box is gone.
  EXPECT_EQ(atDrive.cell(11, 40).character, 0xB0) << "the dialogue was drawn afresh";
  // The label is eleven characters from column 17, so the field starts at column 28. The 19 blanks
  // after ZORTA330 show that nothing of an earlier, longer answer is left behind it.
  expectText(atDirectory, 7, 17, "Directory: ZORTA330" + std::string(19, ' '));
}

// Screens are counted from 1 by the key they wait for: w is key 1, the two Enters 2 and 3, y 4 and
// x 5. So atKey(2) is the drive field, atKey(4) the create question and atKey(5) the closing
// screen.
TEST(TargetDialogue, DefaultsWriteTheManualToCZorta330) {
  ManjoinFixture f;
  const auto outcome = f.run("w{Enter}{Enter}yx");
  const auto& atDrive = f.screens().atKey(2);
  expectText(atDrive, 4, 15, "\xD5\xCD\xCD\xB5 Target Drive & Directory... \xC6");
  expectText(atDrive, 6, 17, "Drive: C:\\");
  // Column 24 is the drive letter, seven characters after the label's start at 17. Its attribute
  // here is the one of a field being edited; the check at key 4 expects another once the drive is
  // settled.
  EXPECT_EQ(atDrive.cell(6, 24).attribute, makeAttribute(0, 7));
  EXPECT_EQ(atDrive.cell(10, 15).character, 0xC0);
  const auto& atQuestion = f.screens().atKey(4);
  expectText(atQuestion, 6, 24, "C:\\");
  EXPECT_EQ(atQuestion.cell(6, 24).attribute, makeAttribute(15, 1));
  expectText(atQuestion, 9, 26, "Create Directory? ([Y] or N)");
  const auto& closing = f.screens().atKey(5);
  expectText(closing, 4, 15, "\xD5\xCD\xCD\xB5 Completed... \xC6");
  expectCentred(closing, 6, "ZORTASW.DOC written to C:\\ZORTA330.");
  expectCentred(closing, 11, "                             ...press any key ");
  EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), JOINED_TEXT);
  EXPECT_FALSE(f.c().exists("ZORTA330/ZORTASW.$$$"));
  // back() on an empty list is undefined, so this check has to stop the test first.
  ASSERT_FALSE(f.vm().speaker().sounds().empty());
  EXPECT_EQ(f.vm().speaker().sounds().back().kind, platform::SoundEvent::Kind::Bell);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(f.vm().dos().currentPath(), "C:\\");
}

// The directory is made beforehand so that no create question takes a key, and the script ends at
// the closing screen, which must then give up by itself. The wait is measured on the machine's own
// clock from the last sound.
TEST(TargetDialogue, ClosingScreenWaitsSixtySeconds) {
  ManjoinFixture f;
  f.c().makeDirectory("ZORTA330");
  f.run("w{Enter}{Enter}");
  const auto& sounds = f.vm().speaker().sounds();
  ASSERT_FALSE(sounds.empty());
  const int64_t waited = f.vm().clock().nowMs() - sounds.back().atMs;
  EXPECT_GE(waited, 60000);
  EXPECT_LT(waited, 60200);
}

// A manual is already in place in each case, so the directory exists and the one question left is
// whether to overwrite. The answer is judged by three things: the directory as redrawn, the path
// in the messages and the file that gets replaced.
TEST(TargetDialogue, DirectoryAnswersAndTheRootAlike) {
  struct Case {
    const char* typed;
    const char* existing;  // the ZORTASW.DOC already there
    std::string shown;     // row 7 from column 28 once the directory is settled
    std::string exists;
    std::string closing;
  };
  // Enclosing backslashes and lower case all settle to ZORTA330. A lone backslash leaves an empty
  // directory, which is shown as [root] and must give C:\ZORTASW.DOC without a doubled backslash.
  const Case cases[] = {
      {"ZORTA330", "ZORTA330/ZORTASW.DOC", "ZORTA330" + std::string(25, ' '), EXISTS, "C:\\ZORTA330."},
      {"\\ZORTA330\\", "ZORTA330/ZORTASW.DOC", "ZORTA330" + std::string(25, ' '), EXISTS, "C:\\ZORTA330."},
      {"zorta330", "ZORTA330/ZORTASW.DOC", "ZORTA330" + std::string(25, ' '), EXISTS, "C:\\ZORTA330."},
      {"\\", "ZORTASW.DOC", "[root]" + std::string(22, ' '), "C:\\ZORTASW.DOC exists!", "C:\\."},
  };
  for (const auto& test : cases) {
    ManjoinFixture f;
    f.c().write(test.existing, "old manual\r\n");
    f.run("w{Enter}" + directory(test.typed) + "yx");
    // The typed names differ in length, so key numbers from the start would shift from case to
    // case. Counted from the end, x at the closing screen is 1 and the y that overwrites is 2.
    const auto& atOverwrite = f.screens().fromEnd(2);
    expectText(atOverwrite, 7, 28, test.shown);
    expectCentred(atOverwrite, 9, test.exists);
    expectText(atOverwrite, 10, 30, "Overwrite? ([Y] or N)");
    const std::string closingLine = "ZORTASW.DOC written to " + test.closing;
    expectCentred(f.screens().fromEnd(1), 6, closingLine);
    EXPECT_EQ(f.c().read(test.existing), JOINED_TEXT) << test.typed;
  }
}

// A Floppy gives the drive number (0 is A, 1 is B), its free bytes and whether it is ready. Each
// refusal must show exactly one error and lead back to the drive field.
TEST(TargetDialogue, FloppiesMustBeReadyAndHaveRoom) {
  struct Case {
    const char* what;
    std::vector<Floppy> floppies;
    const char* drive;
    const char* error;  // none: the manual is written there
  };
  // The first two cases pin the limit: free space equal to REQUIRED_BYTES is accepted, and one
  // byte less is refused.
  const Case cases[] = {
      {"exactly enough", {{1, REQUIRED_BYTES}}, "b", nullptr},
      {"one byte short", {{1, REQUIRED_BYTES - 1}}, "b", "Insufficient space on selected drive"},
      {"full", {{1, 0}}, "B", "Insufficient space on selected drive"},
      {"no disk", {{0, std::nullopt, false}}, "a", "Selected drive is not ready"},
      {"no such floppy drive", {}, "A", "Selected drive is not ready"},
  };
  for (const auto& test : cases) {
    ManjoinFixture f(test.floppies);
    if (!test.error) {
      f.run(std::string("w") + test.drive + "{Enter}{Enter}yx");
      EXPECT_TRUE(f.errorsShown().empty()) << test.what;
      EXPECT_EQ(f.floppies().read("B/ZORTA330/ZORTASW.DOC"), JOINED_TEXT) << test.what;
      expectCentred(f.screens().fromEnd(1), 6, "ZORTASW.DOC written to B:\\ZORTA330.");
      continue;
    }
    // F10 dismisses the error panel, then Esc and y leave from the drive field. With w, the letter
    // and Enter as keys 1 to 3, the panel is on screen at key 4 and the field asked again at key
    // 5.
    const auto outcome = f.run(std::string("w") + test.drive + "{Enter}{F10}{Esc}y");
    EXPECT_EQ(f.errorsShown(), std::vector<std::string>{test.error}) << test.what;
    // The cursor was in the drive field on row 6, so the panel is on rows 7-9.
    EXPECT_NE(f.screens().atKey(4).rowText(7).find("Error"), std::string::npos) << test.what;
    expectText(f.screens().atKey(5), 6, 17, "Drive: C:\\");  // asked again, with the default
    EXPECT_EQ(outcome.exitCode, 0);
  }
}

TEST(TargetDialogue, OtherDrivesMustExistAndBeReadyButHaveNoSpaceTest) {
  struct Case {
    const char* what;
    std::vector<Floppy> drives;
    const char* keys;
    const char* error;
  };
  // The first four answers name no drive at all, and {Del} empties the field of its default. The
  // last names drive D, number 3, which exists but has no disk, so it must get the other message.
  const Case cases[] = {
      {"a digit", {}, "1", "Selected drive does not exist"},
      {"a backslash", {}, "\\", "Selected drive does not exist"},
      {"nothing", {}, "{Del}", "Selected drive does not exist"},
      {"a letter no drive has", {}, "q", "Selected drive does not exist"},
      {"a drive whose disk is missing", {{3, std::nullopt, false}}, "d", "Selected drive is not ready"},
  };
  for (const auto& test : cases) {
    ManjoinFixture f(test.drives);
    f.run(std::string("w") + test.keys + "{Enter}{F10}{Esc}y");
    EXPECT_EQ(f.errorsShown(), std::vector<std::string>{test.error}) << test.what;
  }
  // Drive D: reporting no free space at all is still written to: only floppies are measured.
  ManjoinFixture f({{3, 0}});
  // On drive A or B the same zero free bytes would be refused before the directory field is
  // reached.
  f.run("wd{Enter}{Enter}yx");
  EXPECT_TRUE(f.errorsShown().empty());
  EXPECT_EQ(f.floppies().read("D/ZORTA330/ZORTASW.DOC"), JOINED_TEXT);
}

// Declining must bring back the field that was left, with its contents intact and the question
// wiped; accepting must end with exit code 0 and no directory made.
TEST(TargetDialogue, EscAsksWhetherToExit) {
  {
    ManjoinFixture f;
    // Esc in the drive field, "no", then Esc again and "yes".
    const auto outcome = f.run("w{Esc}n{Esc}y");
    expectText(f.screens().atKey(3), 8, 24, "Do you wish to exit? ([Y] or N)");
    // The box has 49 columns inside its borders, 16 to 64: one blank, the ten characters of the
    // drive line and 38 blanks fill them exactly, so stray text anywhere on the row fails.
    expectText(f.screens().atKey(4), 6, 16, " Drive: C:\\" + std::string(38, ' '));
    for (int row = 7; row <= 9; ++row) expectText(f.screens().atKey(4), row, 16, std::string(49, ' '));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(f.c().exists("ZORTA330"));
  }
  {
    ManjoinFixture f;
    // The same in the directory field: the question is on row 9 and the field comes back.
    f.run("w{Enter}{Esc}n{Esc}y");
    // The question is one row lower than from the drive field, because row 7 now holds the
    // directory.
    expectText(f.screens().atKey(4), 9, 24, "Do you wish to exit? ([Y] or N)");
    expectText(f.screens().atKey(5), 6, 17, "Drive: C:\\");
    expectText(f.screens().atKey(5), 7, 17, "Directory: ZORTA330");
    expectText(f.screens().atKey(5), 9, 16, std::string(49, ' '));
    EXPECT_FALSE(f.c().exists("ZORTA330"));
  }
}

TEST(TargetDialogue, TryAgainAfterDecliningTheDirectoryOffersTheDefaults) {
  ManjoinFixture f;
  // After the directory, n declines to create it and y tries again; Enter then accepts the drive,
  // and Esc and y leave from the directory field. Counted from the end, that puts Try again at 4,
  // the drive field at 3 and the directory field at 2.
  f.run("w{Enter}" + directory("NEWDIR") + "ny{Enter}{Esc}y");
  const auto& atTryAgain = f.screens().fromEnd(4);
  expectText(atTryAgain, 9, 30, "Try again? ([Y] or N)");
  expectCentred(atTryAgain, 10, EXIT_HINT);
  // The box has grown by two rows to hold the hint: its bottom border is on row 12, and row 10 now
  // has a plain side at column 65.
  expectText(atTryAgain, 12, 15, "\xC0\xC4");
  expectText(atTryAgain, 10, 65, "\xBA");
  expectDefaultsOffered(f.screens().fromEnd(3), f.screens().fromEnd(2));
  EXPECT_FALSE(f.c().exists("NEWDIR"));
}

TEST(TargetDialogue, AnExistingManualIsReplacedOnlyWhenTheUserAgrees) {
  for (const char* answer : {"y", "n"}) {
    ManjoinFixture f;
    f.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
    f.run(std::string("w{Enter}{Enter}") + answer + "x");
    EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), *answer == 'y' ? JOINED_TEXT : "old manual\r\n");
  }
  // "No", then "New Drive:\Directory?": yes starts again with the defaults, no leaves.
  ManjoinFixture f;
  f.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
  // The n refuses the overwrite and the first y asks for a new target, so that question is the
  // fourth screen from the end.
  f.run("w{Enter}{Enter}ny{Enter}{Esc}y");
  const auto& atNewTarget = f.screens().fromEnd(4);
  expectText(atNewTarget, 9, 24, "New Drive:\\Directory? ([Y] or N)");
  expectCentred(atNewTarget, 10, EXIT_HINT);
  expectDefaultsOffered(f.screens().fromEnd(3), f.screens().fromEnd(2));
  ManjoinFixture g;
  g.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
  // The second n answers the new target question and must end the run, leaving the old manual as
  // it was.
  const auto outcome = g.run("w{Enter}{Enter}nn");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(g.c().read("ZORTA330/ZORTASW.DOC"), "old manual\r\n");
}

// However many levels are missing, at most one question is asked. Its wording depends on whether
// one directory or several must be made.
TEST(TargetDialogue, MissingDirectoriesAreMadeAfterOneQuestion) {
  struct Case {
    const char* typed;
    const char* present;   // made before the run
    const char* question;  // shown on row 9 from its column, or none
    int column;
    const char* output;
  };
  // In the last case ALREADY exists, and the two levels below it are made without asking.
  const Case cases[] = {
      {"docs", nullptr, "Create Directory? ([Y] or N)", 26, "DOCS/ZORTASW.DOC"},
      {"A\\B\\C", nullptr, "Create Directory structure? ([Y] or N)", 21, "A/B/C/ZORTASW.DOC"},
      {"ALREADY\\NEW\\DEEPER", "ALREADY", nullptr, 0, "ALREADY/NEW/DEEPER/ZORTASW.DOC"},
  };
  for (const auto& test : cases) {
    ManjoinFixture f;
    if (test.present) f.c().makeDirectory(test.present);
    // Where no question is expected, the script holds just the x for the closing screen.
    f.run("w{Enter}" + directory(test.typed) + (test.question ? "yx" : "x"));
    if (test.question) expectText(f.screens().fromEnd(2), 9, test.column, test.question);
    EXPECT_EQ(f.vm().speaker().countTones(205), 0) << test.typed;
    EXPECT_EQ(f.c().read(test.output), JOINED_TEXT) << test.typed;
    // Making and filling the directories must not leave DOS in one of them.
    EXPECT_EQ(f.vm().dos().currentPath(), "C:\\") << test.typed;
  }
}

TEST(TargetDialogue, ADirectoryThatCannotBeMadeIsReported) {
  ManjoinFixture f;
  f.c().write("NEWDIR", "a file in the way\r\n");
  // A file already has the name NEWDIR, so the y agrees to a directory that cannot be made. F10
  // dismisses the error, and Esc and y leave from the directory field.
  const auto outcome = f.run("w{Enter}" + directory("NEWDIR") + "y{F10}{Esc}y");
  EXPECT_EQ(f.errorsShown(), std::vector<std::string>{"Cannot create the target directory"});
  // On rows 7-9 like the drive messages, inside the dialogue: its bottom border stays whole.
  const auto& panel = f.screens().fromEnd(3);
  EXPECT_NE(panel.rowText(7).find("Error"), std::string::npos);
  expectText(panel, 10, 15, "\xC0" + std::string(49, '\xC4') + "\xBD");
  // Back in the directory field, the question erased.
  const auto& again = f.screens().fromEnd(2);
  // The field offers the default again, not the NEWDIR that failed.
  expectText(again, 7, 17, "Directory: ZORTA330");
  expectText(again, 9, 16, std::string(49, ' '));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(f.c().read("NEWDIR"), "a file in the way\r\n");
}

}  // namespace
}  // namespace manjoin
