// However a program on the terminal machine ends, the terminal is left in the mode it was
// found in.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

// What xterm-256color is left with: pastes as plain input, the cursor's own shape, plain
// attributes, the cursor shown, the normal screen.
constexpr std::string_view LEAVING_XTERM = "\x1b[?2004l\x1b[2 q\x1b(B\x1b[m\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t";
// Sent whenever the program takes the terminal, at its start and again after SIGCONT.
constexpr std::string_view PASTE_ON = "\x1b[?2004h";

// Polls a thousand times, 10 ms apart, so it gives up after about ten seconds. WUNTRACED has
// waitpid report a child that stopped and not only one that ended, and WNOHANG keeps the call from
// blocking. A child that ended instead is reaped here, and the answer is then false.
bool waitStopped(pid_t pid) {
  for (int tries = 0; tries < 1000; ++tries) {
    int status = 0;
    if (waitpid(pid, &status, WUNTRACED | WNOHANG) == pid && WIFSTOPPED(status)) return true;
    usleep(10000);
  }
  return false;
}

// A test starts the probe, sends it a key or a signal, collects its status with endStatus() and
// then looks at what it left behind. Tests that loop call start() again, which replaces the
// terminal of the round before.
class TerminalEnd : public ::testing::Test {
 protected:
  // READY on row 1 shows that the program has drawn its screen. The checks that follow prove that
  // mode and paste setting really were changed, without which a later "restored" would hold for a
  // program that never touched them.
  void start(std::map<std::string, std::string> environment = {}) {
    terminal = std::make_unique<PtyTerminal>(
        ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, std::move(environment), drive.path(), 25, 80, std::nullopt});
    ASSERT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(1, "READY"); })) << terminal->rowText(1);
    ASSERT_FALSE(PtyTerminal::sameMode(terminal->mode(), PtyTerminal::defaultMode()))
        << "the program never set raw mode";
    ASSERT_NE(terminal->output().find(PASTE_ON), std::string::npos) << "bracketed paste never switched on";
  }

  // Gives the raw wait status, not the exit code, so comparing it with 0 asks for a normal exit
  // and code 0 at once. On a timeout it gives -1, which on Linux reads as neither exited nor
  // killed.
  int endStatus() {
    const auto status = terminal->waitExit();
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    return status.value_or(-1);
  }

  // Call it after the program has ended, when no more output can follow. The leaving sequence must
  // be the very last thing sent: anything after it would land on the shell's screen.
  void expectModeRestored() {
    const termios after = terminal->mode();
    EXPECT_TRUE(PtyTerminal::sameMode(after, PtyTerminal::defaultMode()))
        << "before " << PtyTerminal::describe(PtyTerminal::defaultMode()) << "\nafter  "
        << PtyTerminal::describe(after);
    // Back on the normal screen, with the cursor showing and plain attributes.
    EXPECT_TRUE(terminal->cursorVisible());
    EXPECT_FALSE(terminal->rowStartsWith(1, "READY"));
    EXPECT_TRUE(terminal->output().ends_with(LEAVING_XTERM));
  }

  // Declared before the terminal, so that it is destroyed after it and the program's working
  // directory outlasts the terminal object.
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
  // The error output is collected apart from the terminal's, so the message can be compared whole,
  // down to its one line end.
  EXPECT_EQ(terminal->errorOutput(), "PROBE: File not found (PROBE.DAT)\n");
}

TEST_F(TerminalEnd, SignalsFromOutsideEndTheProgramCleanly) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    start();
    kill(terminal->pid(), signal);
    const int status = endStatus();
    EXPECT_TRUE(WIFEXITED(status));
    // The program must exit by itself with the shell's number for the signal, not be killed by it:
    // SIGTERM, 15, gives 143 and SIGINT, 2, gives 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    expectModeRestored();
  }
}

TEST_F(TerminalEnd, TypedCtrlCIsAKeyNotAnInterrupt) {
  start();
  // The bytes of Ctrl+C and Ctrl+\, which a terminal with isig on would turn into SIGINT and
  // SIGQUIT. In raw mode both arrive as keys, so the second one shows as key 2 with code 28.
  terminal->send("\x03\x1c");
  EXPECT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(2, "key 2: 28 0 "); })) << terminal->rowText(2);
  terminal->send("Q");
  EXPECT_EQ(endStatus(), 0);
}

// Stopped from outside, the program gives the terminal back to the shell as it found it;
// continued, it takes it over again and draws its screen whole.
TEST_F(TerminalEnd, StopFromOutsideHandsTheTerminalBackUntilContinued) {
  start();
  kill(terminal->pid(), SIGTSTP);
  EXPECT_TRUE(terminal->waitFor([&] { return terminal->output().ends_with(LEAVING_XTERM); }));
  // Only once stopped has it set the mode back, and only then does SIGCONT find it stopped.
  ASSERT_TRUE(waitStopped(terminal->pid()));
  EXPECT_TRUE(PtyTerminal::sameMode(terminal->mode(), PtyTerminal::defaultMode()));
  EXPECT_FALSE(terminal->rowStartsWith(1, "READY"));
  // Marks where the output stood at the stop, so that the search below cannot find the paste
  // switch that start() saw.
  const size_t stopped = terminal->output().size();
  kill(terminal->pid(), SIGCONT);
  EXPECT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(1, "READY"); })) << terminal->rowText(1);
  EXPECT_NE(terminal->output().find(PASTE_ON, stopped), std::string::npos) << "bracketed paste not switched on again";
  terminal->send("\x03");
  EXPECT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(2, "key 1: 3 0 "); })) << terminal->rowText(2);
  terminal->send("Q");
  EXPECT_EQ(endStatus(), 0);
  expectModeRestored();
}

// The parent must still see death by the signal itself, not an exit status, and yet find the
// terminal restored before it.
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

namespace platform {
namespace {

TEST(TerminalStart, ConfigurationErrorIsToldBeforeTheTerminalIsTouched) {
  TempDirectory drive;
  TempDirectory elsewhere;
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE,
                       PtyOptions{{"keys"}, {{"DOS_DRIVE_D", drive.path()}}, elsewhere.path(), 25, 80, std::nullopt});
  const auto status = terminal.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  const std::string errors = terminal.errorOutput();
  EXPECT_EQ(errors.rfind("PROBE: ", 0), 0u) << errors;
  EXPECT_NE(errors.find(elsewhere.path()), std::string::npos) << errors;
  // The first line end is also the last character, so the message is one line. An empty text would
  // pass too, as npos equals 0 - 1, but the check for the heading has ruled that out.
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  EXPECT_EQ(terminal.output(), "");
  EXPECT_TRUE(PtyTerminal::sameMode(terminal.mode(), PtyTerminal::defaultMode()));
}

// A terminal that cannot place its cursor (or that the database does not know) could not
// be kept up to date; better a clear message than a screen of rubbish.
TEST(TerminalStart, TerminalTypeThatCannotBeWorkedIsToldBeforeTheTerminalIsTouched) {
  // The first type is known to the database but cannot place its cursor; the second is not in it.
  for (const char* type : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(type);
    PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {{"TERM", type}}, "", 25, 80, std::nullopt});
    const auto status = terminal.waitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(terminal.errorOutput(), std::string("PROBE: cannot work the terminal type \"") + type + "\"\n");
    EXPECT_EQ(terminal.output(), "");
    EXPECT_TRUE(PtyTerminal::sameMode(terminal.mode(), PtyTerminal::defaultMode()));
  }
}

TEST(TerminalChild, ChildGetsTheTerminalAsFoundAndTheScreenComesBack) {
  TempDirectory drive;
  drive.write("CHILD.SH", "#!/bin/sh\nstty -a > mode.txt\nprintf 'child was here'\nexit 5\n");
  chmod(drive.file("CHILD.SH").c_str(), 0755);
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {}, drive.path(), 25, 80, std::nullopt});
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(1, "READY"); }));
  terminal.send("&");
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(4, "child 0 5"); })) << terminal.rowText(4);
  EXPECT_TRUE(terminal.rowStartsWith(1, "READY"));
  // The child found plain attributes on the normal screen.
  const size_t childText = terminal.output().find("child was here");
  ASSERT_NE(childText, std::string::npos);
  // The script sends its flags to a file and prints nothing earlier, so what stands right before
  // its text is what the program sent to hand over the terminal.
  EXPECT_TRUE(terminal.output().substr(0, childText).ends_with(LEAVING_XTERM));
  std::istringstream mode(drive.read("mode.txt"));
  // stty writes a flag that is off with a dash, as "-echo". Whole words are compared because a
  // plain search for "echo" would find that too.
  const std::set<std::string> words{std::istream_iterator<std::string>(mode), std::istream_iterator<std::string>()};
  for (const char* flag : {"icanon", "echo", "isig", "ixon"}) {
    EXPECT_TRUE(words.count(flag)) << flag << " is off in the child's terminal mode:\n" << drive.read("mode.txt");
  }
  // Raw again afterwards: Ctrl+C is still a key.
  terminal.send("\x03");
  // The "&" that ran the child was key 1.
  EXPECT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(2, "key 2: 3 0 "); })) << terminal.rowText(2);
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

}  // namespace
}  // namespace platform
