// A program that asks for it leaves its last screen in view and says which host directory
// it left DOS in, read back from a terminal emulator after the program has ended.
#include <gtest/gtest.h>

#include "platform/terminal/ending_directory.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/screen_reader.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_devices.h"

namespace platform {
namespace {

constexpr int ANSI_BLUE = 4;
constexpr int ANSI_BRIGHT_WHITE = 15;

struct Ended {
  std::unique_ptr<PtyTerminal> terminal;
  std::string start;
};

Ended runFarewell(const TempDirectory& drive, const std::string& term) {
  drive.makeDirectory("the start");
  Ended ended{std::make_unique<PtyTerminal>(
                  ZORTA_TERMINAL_PROBE,
                  PtyOptions{{"farewell"}, {{"TERM", term}}, drive.file("the start"), 25, 80, std::nullopt}),
              drive.file("the start")};
  EXPECT_EQ(ended.terminal->waitExit(), 0);
  return ended;
}

// The probe's rows: a blank window row, its text, a blank row and a line of plain text.
void expectProbeRows(const PtyTerminal& terminal, int first) {
  EXPECT_EQ(trimEnd(terminal.rowText(first)), "");
  EXPECT_EQ(trimEnd(terminal.rowText(first + 1)), "  Farewell from the probe");
  EXPECT_EQ(trimEnd(terminal.rowText(first + 2)), "");
  EXPECT_EQ(trimEnd(terminal.rowText(first + 3)), "  the last line");
}

TEST(TerminalEnding, TheLastScreenStaysAboveTheShellWithTheDirectoryLineAfterIt) {
  TempDirectory drive;
  const Ended ended = runFarewell(drive, "xterm-256color");
  const PtyTerminal& terminal = *ended.terminal;
  // Back on the terminal's own screen, where the program's rows follow what was there
  // (nothing: it was started on a fresh terminal).
  expectProbeRows(terminal, 1);
  // The host path on a line of its own, whole however long the line before it.
  EXPECT_EQ(trimEnd(terminal.rowText(5)), "PROBE left C:\\LEFTIN as the current directory; on this host:");
  EXPECT_EQ(trimEnd(terminal.rowText(6)), "  cd '" + ended.start + "/LEFTIN'");
  EXPECT_EQ(terminal.cursorRow(), 7);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  // The window keeps its colours, up to its last cell and no further; the rest is plain.
  for (int row : {1, 2}) {
    EXPECT_EQ(terminal.cell(row, 1).background, ANSI_BLUE) << row;
    EXPECT_EQ(terminal.cell(row, 30).background, ANSI_BLUE) << row;
    EXPECT_EQ(terminal.cell(row, 31).background, -1) << row;
  }
  EXPECT_EQ(terminal.cell(2, 3).foreground, ANSI_BRIGHT_WHITE);
  EXPECT_EQ(terminal.cell(5, 1).foreground, -1);
}

TEST(TerminalEnding, OnATerminalWithOneScreenTheCursorGoesBelowWhatWasDrawn) {
  TempDirectory drive;
  const Ended ended = runFarewell(drive, "vt100");
  const PtyTerminal& terminal = *ended.terminal;
  expectProbeRows(terminal, 1);
  EXPECT_TRUE(terminal.rowStartsWith(5, "PROBE left C:\\LEFTIN as the current directory"));
}

TEST(TerminalEnding, NoLineWhenDosIsWhereTheProgramStarted) {
  TempDirectory drive;
  drive.makeDirectory("LEFTIN");
  DosConfig config;
  config.drives[2] = DriveMapping{drive.path(), "", std::nullopt};
  config.startDirectory = drive.path();
  VirtualDevices devices;
  VirtualClock clock;
  Dos dos(config, devices, clock);
  EXPECT_EQ(endingDirectoryLine("INSTALL", dos, drive.path()), std::nullopt);
  ASSERT_EQ(dos.changeDirectory("LEFTIN"), DosError::None);
  EXPECT_EQ(endingDirectoryLine("INSTALL", dos, drive.path()),
            "INSTALL left C:\\LEFTIN as the current directory; on this host:\n  cd " + drive.file("LEFTIN"));
  EXPECT_EQ(endingDirectoryLine("INSTALL", dos, drive.file("LEFTIN")), std::nullopt);
}

TEST(TerminalEnding, PathsAreQuotedForTheShellOnlyWhenTheyNeedIt) {
  const struct {
    const char* path;
    const char* quoted;
  } cases[] = {{"/home/ann/C/ZORTA330", "/home/ann/C/ZORTA330"},
               {"/tmp/my disk/C", "'/tmp/my disk/C'"},
               {"/tmp/ann's/C", "'/tmp/ann'\\''s/C'"},
               {"/tmp/$HOME", "'/tmp/$HOME'"}};
  for (const auto& test : cases) EXPECT_EQ(shellQuoted(test.path), test.quoted) << test.path;
}

}  // namespace
}  // namespace platform
