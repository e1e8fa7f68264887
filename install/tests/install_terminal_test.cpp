// INSTALL from the sample install disk on a real terminal (a pseudo-terminal read back
// through a terminal emulator): once it has ended, its last screen stays in view above the
// shell's prompt, with the line that names where the installation went.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/screen_reader.h"
#include "platform/virtual/temp_directory.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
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

 private:
  platform::TempDirectory root_;
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST(InstallOnTheTerminal, TheFarewellWindowAndWhereTheInstallationWentStayInView) {
  DiskOnTerminal run;
  PtyTerminal& terminal = run.terminal();
  ASSERT_TRUE(run.answer(15, "I N S T A L L A T I O N", "\r"));
  ASSERT_TRUE(run.answer(16, "Configure ZORTA now?", "n"));
  ASSERT_TRUE(run.answer(16, "press <enter> to continue", "\r"));
  ASSERT_TRUE(run.answer(13, "C:\\ZORTA330", "\r"));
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

TEST(InstallOnTheTerminal, TheIdentificationTextStaysInView) {
  DiskOnTerminal run({"\xC3\x9F"});  // ß
  PtyTerminal& terminal = run.terminal();
  ASSERT_EQ(terminal.waitExit(), 0);
  EXPECT_EQ(trimEnd(terminal.rowText(2)), "ZORTA v3.30 install script");
  EXPECT_EQ(terminal.cell(2, 1).background, 4);
  EXPECT_EQ(terminal.cursorRow(), 3);
}

}  // namespace
}  // namespace tools
