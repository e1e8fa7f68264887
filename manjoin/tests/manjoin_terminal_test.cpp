// MANJOIN as the user runs it, on a terminal of its own: how it ends when something from
// outside stops the merge, and what a quick burst of keys gives its fields.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace manjoin {
namespace {

using platform::PtyTerminal;

const std::string OLD_MANUAL = "the manual of an earlier release\r\n";

// A manual of a great many one-line pages, so that the merge takes seconds: long enough to
// be interrupted in the middle, whatever the machine's speed.
std::string manyPages(char letter) {
  std::string half;
  for (int page = 0; page < 1500000; ++page) half += std::string(1, letter) + "\f\r\n";
  return half;
}

class ManjoinOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override { c.write("ZORTA330/ZORTASW.DOC", OLD_MANUAL); }

  void writeHalves(const std::string& odd, const std::string& even) {
    c.write("ZORTAODD.DOC", odd);
    c.write("ZORTAEVN.DOC", even);
  }

  // Starts MANJOIN, through `shell` when one is given, up to its first question.
  void start(const std::string& shell = "") {
    const std::string program = ZORTA_MANJOIN;
    platform::PtyOptions options{{}, {{"DOS_DRIVE_C", c.path()}, {"DOS_SOUND", "off"}}, c.path(), 25, 80, std::nullopt};
    if (!shell.empty()) options.arguments = {"-c", shell + "; exec \"$0\"", program};
    terminal = std::make_unique<PtyTerminal>(shell.empty() ? program : "/bin/sh", options);
  }

  // Starts MANJOIN and answers the dialogue up to the merge: the default drive and
  // directory, and yes to replacing the manual there.
  void startMerge(const std::string& shell = "") {
    start(shell);
    answer(19, "Press [W]", "w");
    answer(6, "Drive:", "\r");
    answer(7, "Directory:", "\r");
    answer(10, "Overwrite?", "y");
  }

  void answer(int row, const std::string& shown, const std::string& keys) {
    ASSERT_TRUE(terminal->waitFor([&] { return rowHolds(row, shown); }))
        << "row " << row << ": " << terminal->rowText(row);
    terminal->send(keys);
  }

  bool rowHolds(int row, const std::string& text) const {
    return terminal->rowText(row).find(text) != std::string::npos;
  }

  void expectTerminalRestored() {
    EXPECT_TRUE(PtyTerminal::sameMode(terminal->mode(), PtyTerminal::defaultMode()));
    EXPECT_TRUE(terminal->cursorVisible());
    EXPECT_TRUE(terminal->output().ends_with("\x1b[?1049l\x1b[23;0;0t")) << "not back on the normal screen";
  }

  // Nothing but the old manual in the target directory.
  void expectOldManualAlone() {
    const std::string manual = c.read("ZORTA330/ZORTASW.DOC");
    EXPECT_TRUE(manual == OLD_MANUAL) << "ZORTASW.DOC now holds " << manual.size() << " bytes";
    const std::filesystem::directory_iterator entries(c.file("ZORTA330"));
    EXPECT_EQ(std::distance(entries, std::filesystem::directory_iterator()), 1);
  }

  platform::TempDirectory c;
  std::unique_ptr<PtyTerminal> terminal;
};

TEST_F(ManjoinOnTerminal, ASignalMidMergeLeavesNoTemporaryFileBehind) {
  writeHalves(manyPages('o'), manyPages('e'));
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    startMerge();
    ASSERT_TRUE(terminal->waitFor([&] { return rowHolds(10, "Processing page"); })) << terminal->rowText(10);
    kill(terminal->pid(), signal);
    const auto status = terminal->waitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);
    expectTerminalRestored();
    expectOldManualAlone();
  }
}

// 40 characters in one write, as a paste without brackets comes, are 40 typed keys: the
// field takes its 27 places, the last key in the last, as typed keys do on the PC.
TEST_F(ManjoinOnTerminal, FortyCharactersInOneWriteAreTypedIntoTheDirectoryField) {
  writeHalves("odd\f\r\n", "even\f\r\n");
  start();
  answer(19, "Press [W]", "w");
  answer(6, "Drive:", "\r");
  answer(7, "Directory:", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
  EXPECT_TRUE(terminal->waitFor([&] { return rowHolds(7, "Directory: ABCDEFGHIJKLMNOPQRSTUVWXYZd "); }))
      << terminal->rowText(7);
}

// A host file-size limit stands for a disk that fills up: the write fails and is told,
// and the program ends through its own exit.
TEST_F(ManjoinOnTerminal, AFileSizeLimitIsToldLikeAFullDisk) {
  std::string half;
  while (half.size() < 100000) half += "A line of the manual that outgrows the limit.\r\n\f\r\n";
  writeHalves(half, half);
  startMerge("ulimit -f 64");
  ASSERT_TRUE(terminal->waitFor([&] { return rowHolds(4, "Not Completed"); })) << terminal->rowText(4);
  EXPECT_TRUE(rowHolds(9, "Disk full")) << terminal->rowText(9);
  EXPECT_TRUE(rowHolds(10, "The existing ZORTASW.DOC is unchanged.")) << terminal->rowText(10);
  terminal->send("x");
  const auto status = terminal->waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  expectTerminalRestored();
  expectOldManualAlone();
}

}  // namespace
}  // namespace manjoin
