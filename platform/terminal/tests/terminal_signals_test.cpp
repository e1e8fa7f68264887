// However a program on the terminal machine ends, the terminal is left in the mode it was
// found in.

#include <sys/wait.h>

#include <csignal>

#include <gtest/gtest.h>

#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

class TerminalEnd : public ::testing::Test {
 protected:
  void start(std::map<std::string, std::string> environment = {}) {
    terminal = std::make_unique<PtyTerminal>(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, std::move(environment), drive.path(), 25, 80, std::nullopt});
    ASSERT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(1, "READY"); })) << terminal->rowText(1);
    ASSERT_FALSE(PtyTerminal::sameMode(terminal->mode(), PtyTerminal::defaultMode())) << "the program never set raw mode";
  }

  int endStatus() {
    const auto status = terminal->waitExit();
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    return status.value_or(-1);
  }

  void expectModeRestored() {
    const termios after = terminal->mode();
    EXPECT_TRUE(PtyTerminal::sameMode(after, PtyTerminal::defaultMode()))
        << "before " << PtyTerminal::describe(PtyTerminal::defaultMode()) << "\nafter  " << PtyTerminal::describe(after);
    // Back on the normal screen, with the cursor showing.
    EXPECT_TRUE(terminal->cursorVisible());
    EXPECT_FALSE(terminal->rowStartsWith(1, "READY"));
  }

  TempDirectory drive;
  std::unique_ptr<PtyTerminal> terminal;
};

TEST_F(TerminalEnd, NormalEnd) {
  start();
  terminal->send("Q");
  EXPECT_EQ(endStatus(), 0);
  expectModeRestored();
  EXPECT_EQ(terminal->errorOutput(), "");
}

TEST_F(TerminalEnd, UnhandledFailureIsReportedAfterTheRestore) {
  start();
  terminal->send("!");
  const int status = endStatus();
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  expectModeRestored();
  EXPECT_EQ(terminal->errorOutput(), "PROBE: File not found\n");
}

TEST_F(TerminalEnd, SignalsFromOutsideEndTheProgramCleanly) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    start();
    kill(terminal->pid(), signal);
    const int status = endStatus();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    expectModeRestored();
  }
}

TEST_F(TerminalEnd, TypedCtrlCIsAKeyNotAnInterrupt) {
  start();
  terminal->send("\x03\x1c");
  EXPECT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(2, "key 2: 28 0 "); })) << terminal->rowText(2);
  terminal->send("Q");
  EXPECT_EQ(endStatus(), 0);
}

TEST_F(TerminalEnd, CrashesRestoreTheTerminalAndStillDie) {
  for (const auto& [key, signal] : {std::pair{"#", SIGSEGV}, std::pair{"$", SIGABRT}}) {
    SCOPED_TRACE(strsignal(signal));
    start();
    terminal->send(key);
    const int status = endStatus();
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
    expectModeRestored();
  }
}

TEST_F(TerminalEnd, AlertToneIsOneBellUnlessSoundIsOff) {
  for (const auto& [sound, bells] : {std::pair{"on", 1}, std::pair{"off", 0}}) {
    SCOPED_TRACE(std::string("DOS_SOUND=") + sound);
    start({{"DOS_SOUND", sound}});
    terminal->send("*Q");
    EXPECT_EQ(endStatus(), 0);
    EXPECT_EQ(terminal->bells(), bells);
  }
}

}  // namespace
}  // namespace platform
