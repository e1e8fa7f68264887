// INSTALL from the sample install disk on a real terminal (a pseudo-terminal read back
// through a terminal emulator): once it has ended, its last screen stays in view above the
// shell's prompt, with the line that names where the installation went.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/screen_reader.h"
#include "platform/virtual/temp_directory.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
namespace images = platform::fat_images;
using platform::PtyOptions;
using platform::PtyTerminal;
using platform::trimEnd;

// Drive A: a copy of the sample install disk, where INSTALL starts; drive C: empty.
class DiskOnTerminal {
 public:
  explicit DiskOnTerminal(std::vector<std::string> arguments = {}) {
    root_.makeDirectory("A");
    root_.makeDirectory("C");
    for (const auto& entry : fs::directory_iterator(std::string(ZORTA_BINARY_DIR) + "/sample-disk")) {
      fs::copy_file(entry.path(), root_.file("A/" + entry.path().filename().string()));
    }
    terminal_ = std::make_unique<PtyTerminal>(
        root_.file("A/INSTALL.EXE"), PtyOptions{std::move(arguments),
                                                {{"DOS_DRIVE_A", root_.file("A")}, {"DOS_DRIVE_C", root_.file("C")}},
                                                root_.file("A"),
                                                25,
                                                80,
                                                std::nullopt});
  }

  PtyTerminal& terminal() { return *terminal_; }
  const platform::TempDirectory& root() const { return root_; }

  // Sends `key` once row `row` shows `text`.
  bool answer(int row, std::string_view text, std::string_view key) {
    const bool shown = terminal_->waitFor([&] { return terminal_->rowText(row).find(text) != std::string::npos; });
    EXPECT_TRUE(shown) << "row " << row << " never showed \"" << text << "\": " << terminal_->rowText(row);
    if (shown) terminal_->send(key);
    return shown;
  }

  // Answers the questions before the destination field, then sends `keys` to the field.
  bool answerDestination(std::string_view keys) {
    return answer(15, "I N S T A L L A T I O N", "\r") && answer(16, "Configure ZORTA now?", "n") &&
           answer(16, "press <enter> to continue", "\r") && answer(13, "C:\\ZORTA330", keys);
  }

 private:
  platform::TempDirectory root_;
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST(InstallOnTheTerminal, TheFarewellWindowAndWhereTheInstallationWentStayInView) {
  DiskOnTerminal run;
  PtyTerminal& terminal = run.terminal();
  ASSERT_TRUE(run.answerDestination("\r"));
  ASSERT_TRUE(run.answer(10, "Copy documentation to C:\\ZORTA330", "y"));
  ASSERT_TRUE(run.answer(10, "ZORTA installation to C:\\ZORTA330 completed.", "\r"));
  ASSERT_EQ(terminal.waitExit(), 0);
  EXPECT_EQ(trimEnd(terminal.rowText(2)), "      INSTALL has exited in the");
  EXPECT_EQ(trimEnd(terminal.rowText(3)), "                   C:\\ZORTA330");
  EXPECT_EQ(trimEnd(terminal.rowText(5)), "      Enter ZORTA to run ZORTA.");
  EXPECT_EQ(terminal.cell(1, 50).background, 4);  // the window's blue, up to its last column
  EXPECT_EQ(trimEnd(terminal.rowText(10)), "INSTALL left C:\\ZORTA330 as the current directory; on this host:");
  EXPECT_EQ(trimEnd(terminal.rowText(11) + terminal.rowText(12)), "  cd " + run.root().file("C/ZORTA330"));
  // The installed programs keep the execute permission they had on the disk.
  EXPECT_EQ(fs::status(run.root().file("C/ZORTA330/LPTPICK.EXE")).permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  EXPECT_TRUE(fs::exists(run.root().file("C/ZORTA330/ZTNOTES.DOC")));
}

// 40 characters in one write, as a paste without brackets comes, are 40 typed keys: the
// field takes its 20 places, the last key in the last, as typed keys do on the PC, and the
// installation goes where it says.
TEST(InstallOnTheTerminal, FortyCharactersInOneWriteAreTypedIntoTheDestinationField) {
  DiskOnTerminal run;
  PtyTerminal& terminal = run.terminal();
  ASSERT_TRUE(run.answerDestination("C:\\PROGRAMS\\ZORTA33\\ABCDEFGHIJKLMNOPQRST"));
  EXPECT_TRUE(terminal.waitFor([&] {
    return terminal.rowText(13).find(" C:\\PROGRAMS\\ZORTA33T ") != std::string::npos;
  })) << terminal.rowText(13);
  terminal.send("\r");
  ASSERT_TRUE(run.answer(10, "Copy documentation to C:\\PROGRAMS\\ZORTA33T", "y"));
  ASSERT_TRUE(run.answer(10, "completed.", "\r"));
  ASSERT_EQ(terminal.waitExit(), 0);
  EXPECT_TRUE(fs::exists(run.root().file("C/PROGRAMS/ZORTA33T/ZTNOTES.DOC")));
}

// Drive A: a copy of the build's sample disk image, named by DOS_DRIVE_A, and DOS_CD the
// start on it: INSTALL runs LPTPICK from the image, which records the printer in the
// image's ZORTA.EXE, and installs what is then on the disk.
TEST(InstallOnTheTerminal, FromTheSampleDiskImageWithLptpickRunFromIt) {
  platform::TempDirectory root;
  root.makeDirectory("C");
  root.makeDirectory("elsewhere");
  const std::string image = root.file("zorta330.img");
  fs::copy_file(std::string(ZORTA_BINARY_DIR) + "/sample-disk.img", image);
  PtyTerminal terminal(std::string(ZORTA_BINARY_DIR) + "/install/zorta-install",
                       PtyOptions{{},
                                  {{"DOS_DRIVE_A", image}, {"DOS_DRIVE_C", root.file("C")}, {"DOS_CD", "A:\\"}},
                                  root.file("elsewhere"),
                                  25,
                                  80,
                                  std::nullopt});
  const auto answer = [&](std::string_view text, std::string_view key) {
    const auto shown = [&] {
      for (int row = 1; row <= 25; ++row) {
        if (terminal.rowText(row).find(text) != std::string::npos) return true;
      }
      return false;
    };
    const bool seen = terminal.waitFor(shown);
    EXPECT_TRUE(seen) << "never showed \"" << text << "\"";
    if (seen) terminal.send(key);
    return seen;
  };
  ASSERT_TRUE(answer("I N S T A L L A T I O N", "\r"));
  ASSERT_TRUE(answer("Configure ZORTA now?", "y"));
  ASSERT_TRUE(answer("utility LPTPICK.EXE.", "\r"));
  ASSERT_TRUE(answer("Printer Makers", "\r"));
  ASSERT_TRUE(answer("Albatross", "\r"));
  ASSERT_TRUE(answer("Reconfigure ZORTA", "y"));
  ASSERT_TRUE(answer("press any key", " "));
  ASSERT_TRUE(answer("C:\\ZORTA330", "\r"));
  ASSERT_TRUE(answer("Copy documentation to C:\\ZORTA330", "y"));
  ASSERT_TRUE(answer("ZORTA installation to C:\\ZORTA330 completed.", "\r"));
  ASSERT_EQ(terminal.waitExit(), 0);
  EXPECT_EQ(trimEnd(terminal.rowText(3)), "                   C:\\ZORTA330");
  const std::vector<uint8_t> onImage = images::fileFromImage(image, "ZORTA.EXE", root.path());
  EXPECT_NE(onImage,
            images::fileFromImage(std::string(ZORTA_BINARY_DIR) + "/sample-disk.img", "ZORTA.EXE", root.path()));
  EXPECT_EQ(images::readFile(root.file("C/ZORTA330/ZORTA.EXE")), onImage);
  EXPECT_FALSE(fs::exists(root.file("C/ZORTA330/ZTDRAFT.DOC")));
  EXPECT_EQ(images::fsckProblems(image), "");
  // Nothing of the image's commits or of LPTPICK's run from memory is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"C", "elsewhere", "got.bin", "zorta330.img"}));
}

TEST(InstallOnTheTerminal, TheIdentificationTextStaysInView) {
  DiskOnTerminal run({"\xC3\x9F"});  // ß
  PtyTerminal& terminal = run.terminal();
  ASSERT_EQ(terminal.waitExit(), 0);
  EXPECT_EQ(trimEnd(terminal.rowText(2)), "ZORTA v3.30 install script");
  EXPECT_EQ(terminal.cell(2, 1).background, 4);
  EXPECT_EQ(terminal.cursorRow(), 3);
}

// With a set of disk images in drive A:, a line after the last screen says which is in it.
TEST(InstallOnTheTerminal, ALineNamesTheImageOfTheSetInTheDrive) {
  platform::TempDirectory root;
  for (const char* name : {"disk1.img", "disk2.img"}) images::mustRun("mkfs.fat -C " + root.file(name) + " 360");
  PtyTerminal terminal(
      std::string(ZORTA_BINARY_DIR) + "/install/zorta-install",
      PtyOptions{{"\xC3\x9F"},
                 {{"DOS_DRIVE_A", root.file("disk1.img") + "," + root.file("disk2.img")}, {"DOS_CD", "A:\\"}},
                 root.path(),
                 25,
                 80,
                 std::nullopt});
  ASSERT_EQ(terminal.waitExit(), 0);
  EXPECT_EQ(trimEnd(terminal.rowText(3)), "INSTALL: in drive A: disk1.img (1 of 2)");
}

}  // namespace
}  // namespace tools
