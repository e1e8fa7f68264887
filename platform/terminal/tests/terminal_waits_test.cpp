// What the terminal machine does while a program is busy: long work that only calls DOS,
// a print command that takes its time, keys typed ahead, tones with the sound off; and
// the keys and pastes that come while it waits.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

class BusyProgram : public ::testing::Test {
 protected:
  void start(std::map<std::string, std::string> environment = {}) {
    PtyOptions options{{"keys"}, std::move(environment), drive.path(), 25, 80, std::nullopt};
    terminal = std::make_unique<PtyTerminal>(ZORTA_TERMINAL_PROBE, std::move(options));
    ASSERT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(1, "READY"); })) << terminal->rowText(1);
  }

  bool shows(int row, const std::string& text, int timeoutMs = 10000) {
    return terminal->waitFor([&] { return terminal->rowStartsWith(row, text + " "); }, timeoutMs);
  }

  TempDirectory drive;
  std::unique_ptr<PtyTerminal> terminal;
};

// The line goes up just before work that calls nothing but DOS: it must not wait for the
// work to end, when the next screen would replace it unseen.
TEST_F(BusyProgram, AChangeBeforeLongDosWorkReachesTheTerminal) {
  start();
  terminal->send("R");
  ASSERT_TRUE(shows(6, "Done"));
  const std::string& output = terminal->output();
  const size_t reading = output.find("Reading");
  ASSERT_NE(reading, std::string::npos) << "the line never reached the terminal";
  EXPECT_LT(reading, output.find("Done"));
}

// The progress line before a close that waits for the print command to end.
TEST_F(BusyProgram, AChangeBeforeAPrinterWaitReachesTheTerminal) {
  start({{"DOS_LPT1", "|: \"$(cat)\"; sleep 1"}});
  terminal->send("L");
  EXPECT_TRUE(shows(5, "closing", 900));
  EXPECT_TRUE(shows(5, "printed 0"));
}

// A port with nothing behind it answers at once, so its open is no wait to show the screen
// before: the line it replaces never goes out, as a frame for it would only slow the start
// of a program that looks for its printers.
TEST_F(BusyProgram, APortWithNothingBehindItSendsNoFrameBeforeItsOpen) {
  start();
  terminal->send("L");
  ASSERT_TRUE(shows(5, "no port"));
  EXPECT_EQ(terminal->output().find("printing"), std::string::npos);
}

// Told to end while a print command takes its time, the program ends at once.
TEST_F(BusyProgram, ASignalEndsAWaitOnAPrintCommandAtOnce) {
  start({{"DOS_LPT1", "|: \"$(cat)\"; sleep 30"}});
  terminal->send("L");
  ASSERT_TRUE(shows(5, "closing"));
  kill(terminal->pid(), SIGTERM);
  const auto status = terminal->waitExit(3000);
  ASSERT_TRUE(status.has_value()) << "still waiting for the command";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGTERM);
}

// Keys typed while the program is busy fill the PC's type-ahead buffer of 15 keys; the
// rest are lost, as on the PC, instead of keeping the program at work for each of them.
TEST_F(BusyProgram, KeysTypedAheadBeyondFifteenAreDropped) {
  start();
  terminal->send("D");
  ASSERT_TRUE(shows(2, "key 1: 68 0"));
  terminal->send("abcdefghijklmnopqrstuvwxyz0123");
  ASSERT_TRUE(shows(2, "key 16: 111 0")) << terminal->rowText(2);
  terminal->drain(300);
  EXPECT_TRUE(terminal->rowStartsWith(2, "key 16: 111 0 ")) << terminal->rowText(2);
  terminal->send("Q");
  EXPECT_EQ(terminal->waitExit(), 0);
}

// A waiting program gets every key, however fast they come: 40 in one write are 40 keys.
TEST_F(BusyProgram, KeysThatComeWhileTheProgramWaitsAreAllHandedOver) {
  start();
  const std::string keys = "C:\\PROGRAMS\\ZORTA33\\abcdefghijklmnopqrst";
  ASSERT_EQ(keys.size(), 40u);
  terminal->send(keys);
  EXPECT_TRUE(shows(2, "key 40: 116 0")) << terminal->rowText(2);
  EXPECT_TRUE(terminal->rowStartsWith(3, keys + " ")) << terminal->rowText(3);
}

// Typed ahead, keys are held to 15; a paste comes whole beside them, each of its line ends
// as one Enter.
TEST_F(BusyProgram, APasteWhileTheProgramIsBusyComesWhole) {
  start();
  terminal->send("D");
  ASSERT_TRUE(shows(2, "key 1: 68 0"));
  terminal->send("abcdefghijklmnopqrstuvwxyz0123\x1b[200~first line\r\nsecond\nthird\x1b[201~");
  const std::string expected = "Dabcdefghijklmnofirst line|second|third ";
  EXPECT_TRUE(terminal->waitFor([&] { return terminal->rowStartsWith(3, expected); })) << terminal->rowText(3);
  terminal->drain(300);
  EXPECT_TRUE(terminal->rowStartsWith(2, "key 39: 100 0 ")) << terminal->rowText(2);
}

TEST_F(BusyProgram, APasteBeyondItsLimitIsCutWithOneTone) {
  start();
  terminal->send("\x1b[200~" + std::string(5000, 'x') + "\x1b[201~q");
  EXPECT_TRUE(shows(2, "key 4097: 113 0")) << terminal->rowText(2);
  terminal->drain(300);
  EXPECT_EQ(terminal->bells(), 1);
}

// With the sound off nobody waits for a tone to end.
TEST_F(BusyProgram, ASilentToneTakesNoTime) {
  start({{"DOS_SOUND", "off"}});
  terminal->send("~x");
  EXPECT_TRUE(shows(2, "key 2: 120 0", 2000)) << "the five-second tone held the program up";
  terminal->send("Q");
  EXPECT_EQ(terminal->waitExit(), 0);
}

}  // namespace
}  // namespace platform
