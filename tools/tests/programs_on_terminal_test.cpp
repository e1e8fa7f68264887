// The four programs as the user starts them from a shell, each on a pseudo-terminal of its
// own read back through a terminal emulator: what they say about their command line, what
// an ending leaves on the terminal and on stderr, and arguments typed in another locale.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/tests/command_run.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/screen_reader.h"
#include "platform/virtual/temp_directory.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::PtyOptions;
using platform::PtyTerminal;
using platform::TempDirectory;
using platform::trimEnd;

const std::string SAMPLE_DISK = std::string(ZORTA_BINARY_DIR) + "/sample-disk";

struct Program {
  const char* name;     // as it heads its messages
  const char* command;  // as it is installed on the host
};

constexpr Program PROGRAMS[] = {
    {"ARCLIST", "arclist"}, {"LPTPICK", "lptpick"}, {"MANJOIN", "manjoin"}, {"INSTALL", "zorta-install"}};

// Drive C: is an empty directory and the one the program starts in, unless `fromDisk`: then
// drive A: is a copy of the sample install disk, where the program starts.
class ProgramRun {
 public:
  explicit ProgramRun(std::string_view program, bool fromDisk = false)
      : binary_(SAMPLE_DISK + "/" + std::string(program) + ".EXE") {
    root_.makeDirectory("C");
    start_ = root_.file("C");
    environment_["DOS_DRIVE_C"] = root_.file("C");
    environment_["DOS_SOUND"] = "off";
    if (!fromDisk) return;
    fs::copy(SAMPLE_DISK, root_.file("A"));
    environment_["DOS_DRIVE_A"] = start_ = root_.file("A");
    binary_ = root_.file("A/" + std::string(program) + ".EXE");
  }

  void start(std::vector<std::string> arguments, const std::map<std::string, std::string>& environment = {}) {
    std::map<std::string, std::string> all = environment_;
    for (const auto& [name, value] : environment) all[name] = value;
    terminal_ = std::make_unique<PtyTerminal>(
        binary_, PtyOptions{std::move(arguments), std::move(all), start_, 25, 80, std::nullopt});
  }

  PtyTerminal& terminal() { return *terminal_; }
  const TempDirectory& root() const { return root_; }

  bool shows(std::string_view text) const {
    for (int row = 1; row <= 25; ++row) {
      if (terminal_->rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Sends `keys` once the screen shows `text`.
  bool answer(std::string_view text, std::string_view keys) {
    const bool shown = terminal_->waitFor([&] { return shows(text); });
    EXPECT_TRUE(shown) << "never showed \"" << text << "\"";
    if (shown) terminal_->send(keys);
    return shown;
  }

  // The exit status, or -1 when the program did not end.
  int exitStatus(int timeoutMs = 10000) {
    const auto status = terminal_->waitExit(timeoutMs);
    if (!status || !WIFEXITED(*status)) return -1;
    return WEXITSTATUS(*status);
  }

 private:
  TempDirectory root_;
  std::string binary_;
  std::string start_;
  std::map<std::string, std::string> environment_;
  std::unique_ptr<PtyTerminal> terminal_;
};

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// -h is --help; a mistyped option is refused before the program has touched a file (ARCLIST
// would renumber the table, LPTPICK delete its flag file).
TEST(ProgramsOnTheTerminal, HelpAndAMistypedOptionAreAnsweredBeforeAnyFileIsTouched) {
  for (const Program& program : PROGRAMS) {
    for (const char* argument : {"-h", "--helpp"}) {
      SCOPED_TRACE(std::string(program.name) + " " + argument);
      ProgramRun run(program.name);
      run.root().write("C/OLD.R07", "a range table\r\n");
      run.root().write("C/PPPPPPPP.PPP", "");
      const std::vector<std::string> before = namesIn(run.root().file("C"));
      run.start({argument});
      const int status = run.exitStatus(5000);
      const std::string command = program.command;
      if (argument == std::string("-h")) {
        EXPECT_EQ(status, 0);
        EXPECT_NE(run.terminal().output().find("Usage: " + command), std::string::npos) << run.terminal().output();
        EXPECT_EQ(run.terminal().errorOutput(), "");
      } else {
        EXPECT_EQ(status, 2);
        EXPECT_EQ(run.terminal().errorOutput(),
                  std::string(program.name) + ": unknown option --helpp (" + command + " --help shows the usage)\n");
      }
      EXPECT_EQ(namesIn(run.root().file("C")), before);
    }
  }
}

struct PanelEnding {
  const char* program;
  std::map<std::string, std::string> files;                // in C:, with the sample disk's ZORTA.EXE where named
  std::vector<std::pair<const char*, const char*>> steps;  // what the screen shows, and the keys it gets
  const char* line;                                        // on stderr
};

// A panel that gives up on the run leaves its text on stderr once the terminal is back, with
// the program's own exit status.
TEST(ProgramsOnTheTerminal, APanelThatEndsTheProgramLeavesItsTextOnStderr) {
  const PanelEnding endings[] = {
      {"MANJOIN", {}, {{"Cannot find ZORTAODD.DOC", "x"}}, "MANJOIN: Cannot find ZORTAODD.DOC in current directory\n"},
      {"ARCLIST", {}, {{"No Range Tables Found.", "x"}}, "ARCLIST: No Range Tables Found.\n"},
      {"LPTPICK",
       {{"ZORTA.EXE", ""}, {"PRINTERS.DAT", ""}},
       {{"PRINTERS.DAT lists no printers.", "x"}},
       "LPTPICK: PRINTERS.DAT lists no printers.\n"},
      {"INSTALL",
       {},
       {{"I N S T A L L A T I O N", "\r"},
        {"Configure ZORTA now?", "n"},
        {"press <enter> to continue", "\r"},
        {"C:\\ZORTA330", "Q\r"},  // typed over the proposed drive: a drive that is not there
        {"Access denied", "\x1b"}},
       "INSTALL: Access denied (code 15)\n"},
  };
  for (const PanelEnding& ending : endings) {
    SCOPED_TRACE(ending.program);
    const bool install = ending.program == std::string("INSTALL");
    ProgramRun run(ending.program, install);
    for (const auto& [name, bytes] : ending.files) {
      if (name == "ZORTA.EXE") fs::copy_file(SAMPLE_DISK + "/ZORTA.EXE", run.root().file("C/ZORTA.EXE"));
      else run.root().write("C/" + name, bytes);
    }
    run.start({});
    for (const auto& [shown, keys] : ending.steps) ASSERT_TRUE(run.answer(shown, keys));
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_EQ(run.terminal().errorOutput(), ending.line);
  }
}

// Each program's own exit clears the PC's screen: where the terminal has no alternate
// screen to leave, the shell starts at the top of a cleared one, not over the last screen.
TEST(ProgramsOnTheTerminal, TheExitLeavesAClearedScreenWithTheCursorAtItsTop) {
  for (const char* term : {"linux", "vt100", "xterm-256color"}) {
    SCOPED_TRACE(term);
    ProgramRun run("MANJOIN");
    for (const char* half : {"ZORTAODD.DOC", "ZORTAEVN.DOC"}) {
      fs::copy_file(SAMPLE_DISK + "/" + half, run.root().file(std::string("C/") + half));
    }
    run.start({}, {{"TERM", term}});
    ASSERT_TRUE(run.answer("Press [W]", "\x1b"));
    EXPECT_EQ(run.exitStatus(), 0);
    std::string left;
    for (int row = 1; row <= 25; ++row) left += trimEnd(run.terminal().rowText(row));
    EXPECT_EQ(left, "") << "the screen keeps what the program drew";
    EXPECT_EQ(run.terminal().cursorRow(), 1);
    EXPECT_EQ(run.terminal().cursorColumn(), 1);
    EXPECT_EQ(run.terminal().errorOutput(), "") << "an end the user chose tells nothing";
    if (term == std::string("xterm-256color")) {
      EXPECT_TRUE(run.terminal().output().ends_with("\x1b[?1049l\x1b[23;0;0t")) << "back from the alternate screen";
    }
  }
}

TEST(ProgramsOnTheTerminal, WithoutTermTheProgramSaysTermIsNotSet) {
  ProgramRun run("ARCLIST");
  run.start({}, {{"TERM", ""}});
  EXPECT_EQ(run.exitStatus(), 1);
  EXPECT_EQ(run.terminal().errorOutput(),
            "ARCLIST: TERM is not set: it names the type of terminal (xterm, linux, ...)\n");
}

// INSTALL's identification code is "ß" in whatever character set the user types it: here
// the byte DFh of ISO 8859-1, from a locale made for the test.
TEST(ProgramsOnTheTerminal, ArgumentsAreReadInTheLocalesCharacterSet) {
  TempDirectory locales;
  const platform::CommandRun made =
      platform::runCommand("localedef -i en_US -f ISO-8859-1 '" + locales.file("en_US.ISO-8859-1") + "' 2>&1");
  if (made.status != 0) GTEST_SKIP() << "no Latin-1 locale can be made here: " << made.output;
  ProgramRun run("INSTALL", true);
  run.start({"\xDF"}, {{"LOCPATH", locales.path()}, {"LC_ALL", "en_US.ISO-8859-1"}});
  ASSERT_EQ(run.exitStatus(), 0);
  EXPECT_EQ(trimEnd(run.terminal().rowText(2)), "ZORTA v3.30 install script");
  EXPECT_EQ(run.terminal().cell(2, 1).background, 4);
}

}  // namespace
}  // namespace tools
