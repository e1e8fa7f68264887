// INSTALL told once from outside to end, wherever it is: it ends with 128 plus the signal's
// number at once, having ended what it had started (a copy, a print command, a child
// program), and leaves the terminal in the mode it found it in. Each case runs the real
// INSTALL, with a small script assembled into it, on a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "install/files/tests/file_steps_support.h"
#include "platform/host/tests/command_run.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::PtyOptions;
using platform::PtyTerminal;

// Generous, so that a loaded machine cannot fail the tests; an INSTALL that ends only once
// its work is done (a copy, a print command's time-out, a child) takes longer.
constexpr int END_BOUND_MS = 2000;

struct ProcessEntry {
  pid_t pid;
  pid_t parent;
  pid_t group;
  char state;
};

// What /proc says of every process, zombies included.
std::vector<ProcessEntry> processes() {
  std::vector<ProcessEntry> entries;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name is in parentheses and may hold blanks; the fields follow the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 1));
    ProcessEntry process{};
    fields >> process.state >> process.parent >> process.group;
    process.pid = static_cast<pid_t>(std::stol(line.substr(0, line.find(' '))));
    entries.push_back(process);
  }
  return entries;
}

std::vector<pid_t> livingChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& process : processes()) {
    if (process.parent == parent && process.state != 'Z') children.push_back(process.pid);
  }
  return children;
}

bool alive(pid_t pid) {
  for (const auto& process : processes()) {
    if (process.pid == pid) return process.state != 'Z';
  }
  return false;
}

bool groupAlive(pid_t group) {
  for (const auto& process : processes()) {
    if (process.group == group && process.state != 'Z') return true;
  }
  return false;
}

// The sample install disk on drive A:, its INSTALL.EXE carrying `script`, and an empty
// drive C:.
class ScriptOnTerminal {
 public:
  explicit ScriptOnTerminal(const std::string& script, std::map<std::string, std::string> environment = {},
                            const std::function<void(const platform::TempDirectory&)>& prepare = {}) {
    root_.makeDirectory("A");
    root_.makeDirectory("C");
    for (const auto& entry : fs::directory_iterator(std::string(ZORTA_BINARY_DIR) + "/sample-disk")) {
      fs::copy_file(entry.path(), root_.file("A/" + entry.path().filename().string()));
    }
    if (prepare) prepare(root_);
    root_.write("SCRIPT.ZIS", ".identification \"signal test\"\n    CLEAR_SCREEN\n" + script);
    const platform::CommandRun assembled =
        platform::runCommand(std::string(ZORTA_BINARY_DIR) + "/tools/zorta-asm " + root_.file("SCRIPT.ZIS") +
                             " --into " + root_.file("A/INSTALL.EXE"));
    EXPECT_EQ(assembled.status, 0) << assembled.output;
    environment["DOS_DRIVE_A"] = root_.file("A");
    environment["DOS_DRIVE_C"] = root_.file("C");
    terminal_ = std::make_unique<PtyTerminal>(
        root_.file("A/INSTALL.EXE"), PtyOptions{{}, std::move(environment), root_.file("A"), 25, 80, std::nullopt});
  }

  PtyTerminal& terminal() { return *terminal_; }
  const platform::TempDirectory& root() const { return root_; }

  bool shows(int row, std::string_view text) {
    const bool shown = terminal_->waitFor([&] { return terminal_->rowText(row).find(text) != std::string::npos; });
    EXPECT_TRUE(shown) << "row " << row << " never showed \"" << text << "\": " << terminal_->rowText(row);
    return shown;
  }

  bool showsAnywhere(std::string_view text) {
    const auto onScreen = [&] {
      for (int row = 1; row <= 25; ++row) {
        if (terminal_->rowText(row).find(text) != std::string::npos) return true;
      }
      return false;
    };
    const bool shown = terminal_->waitFor(onScreen);
    EXPECT_TRUE(shown) << "the screen never showed \"" << text << "\"";
    return shown;
  }

  // Sends `signal` once: INSTALL must end with 128 plus its number within the bound, with
  // the terminal back in the mode it was found in.
  void expectEndsOn(int signal) {
    const auto sent = std::chrono::steady_clock::now();
    kill(terminal_->pid(), signal);
    const auto status = terminal_->waitExit(END_BOUND_MS);
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
    ASSERT_TRUE(status.has_value()) << "INSTALL still ran " << END_BOUND_MS << " ms after " << strsignal(signal);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + signal)
        << "wait status " << *status << " after " << tookMs << " ms";
    EXPECT_TRUE(PtyTerminal::sameMode(terminal_->mode(), PtyTerminal::defaultMode()))
        << PtyTerminal::describe(terminal_->mode());
  }

 private:
  platform::TempDirectory root_;
  std::unique_ptr<PtyTerminal> terminal_;
};

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// The loop touches nothing outside the interpreter: no key, no clock, no file.
TEST(InstallEndsOnASignal, InALoopOfJumps) {
  for (int signal : ENDING_SIGNALS) {
    SCOPED_TRACE(strsignal(signal));
    ScriptOnTerminal run(R"(
    TEXT_AT 1, 1, 7, 0, "PRESS X"
    WAIT_KEY 'X', 0, 0, 0
    TEXT_AT 1, 2, 7, 0, "LOOPING"
loop:
    JUMP_IF_KEY 'X', loop
)");
    ASSERT_TRUE(run.shows(1, "PRESS X"));
    run.terminal().send("x");
    // Long work that changes the screen keeps it in view.
    ASSERT_TRUE(run.shows(2, "LOOPING"));
    run.expectEndsOn(signal);
  }
}

// A sparse file far larger than can be copied within the bound: the copy is given up, and
// the file it was writing goes with it.
TEST(InstallEndsOnASignal, InTheMiddleOfACopyWhichLeavesNothingBehind) {
  ScriptOnTerminal run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\OUT"
        COPY_FILES "A:\\HUGE.DAT"
    COPY_END
    WAIT_KEY 13, 0, 0, 0
)",
                       {}, [](const platform::TempDirectory& root) {
                         root.write("A/HUGE.DAT", "");
                         fs::resize_file(root.file("A/HUGE.DAT"), std::uintmax_t{64} << 30);
                       });
  const std::string out = run.root().file("C/OUT");
  const auto copying = [&] { return install::testing::writingIn(run.terminal().pid(), out); };
  ASSERT_TRUE(run.terminal().waitFor(copying));
  run.expectEndsOn(SIGTERM);
  EXPECT_TRUE(fs::is_empty(run.root().file("C/OUT")));
}

// The command takes its input and never ends; its output to its own process group.
TEST(InstallEndsOnASignal, WhileAPrintCommandHangsWhichEndsWithItsWholeGroup) {
  const struct {
    const char* when;
    size_t lines;
  } cases[] = {
      {"waiting for the command to end", 2}, {"waiting for the command to take more", 4000},  // more than a pipe holds
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.when);
    platform::TempDirectory place;
    const std::string groupFile = place.file("group");
    ScriptOnTerminal run("    VIEW_FILE \"A:\\\\TEXT.TXT\"\n",
                         {{"DOS_LPT1", "|echo $$ >" + groupFile + "; sleep 1000"}},
                         [&](const platform::TempDirectory& root) {
                           std::string text;
                           for (size_t line = 0; line < test.lines; ++line) {
                             text += "line " + std::to_string(line) + std::string(70, '.') + "\r\n";
                           }
                           root.write("A/TEXT.TXT", text);
                         });
    ASSERT_TRUE(run.shows(1, "line 0"));
    run.terminal().send("\x1b[19~");  // F8: print, to the port asked for next
    run.terminal().send("A");
    std::string group;
    ASSERT_TRUE(run.terminal().waitFor([&] {
      std::ifstream in(groupFile);
      return static_cast<bool>(std::getline(in, group)) && !group.empty();
    }));
    run.terminal().drain(100);
    run.expectEndsOn(SIGTERM);
    const pid_t leader = static_cast<pid_t>(std::stol(group));
    EXPECT_FALSE(groupAlive(leader)) << "the print command's process group " << leader << " is still there";
    if (groupAlive(leader)) kill(-leader, SIGKILL);
  }
}

// Our own LPTPICK ends as asked, putting the terminal back itself; a child that ignores
// the request is stopped all the same.
TEST(InstallEndsOnASignal, WhileAChildProgramRunsWhichEndsFirst) {
  const struct {
    const char* program;
    const char* shown;
    int signal;
  } cases[] = {
      {"LPTPICK.EXE", "Printer Makers", SIGTERM},
      {"LPTPICK.EXE", "Printer Makers", SIGINT},
      {"LPTPICK.EXE", "Printer Makers", SIGHUP},
      {"DEAF.SH", "DEAF CHILD", SIGTERM},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.program) + ", " + strsignal(test.signal));
    ScriptOnTerminal run("    RUN_PROGRAM \"A:\\\\" + std::string(test.program) +
                             "\"\n    TEXT_AT 1, 1, 7, 0, \"BACK\"\n    WAIT_KEY 13, 0, 0, 0\n",
                         {}, [](const platform::TempDirectory& root) {
                           root.write("A/DEAF.SH",
                                      "#!/bin/sh\ntrap '' TERM INT HUP\necho DEAF CHILD\nexec sleep 1000\n");
                           fs::permissions(root.file("A/DEAF.SH"), fs::perms::owner_exec, fs::perm_options::add);
                         });
    ASSERT_TRUE(run.showsAnywhere(test.shown));
    const std::vector<pid_t> children = livingChildrenOf(run.terminal().pid());
    ASSERT_EQ(children.size(), 1u);
    run.expectEndsOn(test.signal);
    EXPECT_FALSE(alive(children[0])) << "the child " << children[0] << " is still there";
    if (alive(children[0])) kill(children[0], SIGKILL);
  }
}

// Ctrl+C typed while a child has the terminal (in the mode it was found in, where the
// terminal makes it an interrupt for everyone in the foreground) is the child's alone.
TEST(InstallEndsOnASignal, NotOnCtrlCTypedForAChild) {
  ScriptOnTerminal run(R"(
    RUN_PROGRAM "A:\\TYPED.SH"
    TEXT_AT 1, 1, 7, 0, "BACK"
    WAIT_KEY 13, 0, 0, 0
)",
                       {}, [](const platform::TempDirectory& root) {
                         root.write("A/TYPED.SH",
                                    "#!/bin/sh\ntrap 'exit 3' INT\necho TYPED CHILD\nwhile :; do sleep 0.1; done\n");
                         fs::permissions(root.file("A/TYPED.SH"), fs::perms::owner_exec, fs::perm_options::add);
                       });
  ASSERT_TRUE(run.showsAnywhere("TYPED CHILD"));
  run.terminal().send("\x03");
  ASSERT_TRUE(run.shows(1, "BACK"));
  run.terminal().send("\r");
  EXPECT_EQ(run.terminal().waitExit(), 0);
}

}  // namespace
}  // namespace tools
