/*
 * Checks which command-line arguments are answered before a program starts its own work, and what
 * the answers say. The first table test turns each row into an argv, asks for an answer and
 * compares it with one built from the same text functions. That settles which answer is chosen,
 * while the version and help tests check the wording itself. The last test runs the probe as a
 * real command with unusable settings, to show that the answer comes before they are read.
 */
#include "platform/terminal/program_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/tests/command_run.h"
#include "platform/program_version.h"

namespace platform {
namespace {

// A program's own words, as its main() would give them.
constexpr ProgramHelp SAMPLE{" [FAST | SLOW]", "SAMPLE sorts the cards in the current directory.\n"};

// Run means that hostOptionAnswer returns nothing and the arguments are left to the program. The
// other three expect a text and an exit status.
enum class Answer { Run, Help, Version, Refusal };

struct Row {
  std::string_view program;
  std::vector<const char*> arguments;  // after the program's name
  Answer answer;
  // Stays empty in rows that expect no refusal; expectedAnswer reads it in the refusal branch
  // alone.
  std::string_view refused = {};  // the argument a refusal names
};

// argv[0] is a name unlike any in the table, so an answer built from it rather than from
// row.program would not match. No null pointer follows the last argument: the count marks the end.
std::optional<HostOptionAnswer> answerFor(const Row& row) {
  std::vector<const char*> argv{"name-as-started"};
  argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
  return hostOptionAnswer(static_cast<int>(argv.size()), argv.data(), row.program, &SAMPLE);
}

// Help and version end with status 0, a refusal with EXIT_USAGE. The texts use the command's name,
// not the program's: INSTALL with --help=1 gives "unknown option --help=1 (zorta-install --help
// shows the usage)", without a newline at the end.
HostOptionAnswer expectedAnswer(const Row& row) {
  const std::string command = hostCommandName(row.program);
  switch (row.answer) {
    case Answer::Help: return {programHelp(row.program, &SAMPLE), 0};
    case Answer::Version: return {versionText(command), 0};
    // Refusal lands here. Run does not, because the loop in the test goes on to the next row
    // before it asks for an expected answer.
    default:
      return {"unknown option " + std::string(row.refused) + " (" + command + " --help shows the usage)", EXIT_USAGE};
  }
}

std::string shown(const std::vector<const char*>& arguments) {
  std::string text;
  for (const char* argument : arguments) text += std::string(" ") + argument;
  return text.empty() ? "(no arguments)" : text;
}

TEST(ProgramArguments, TheHostsOptionsAreAnsweredOtherDoubleDashesRefusedAndTheRestIsTheDosCommandLine) {
  // The first host option or unknown double dash decides, whatever follows it: --helpp before
  // --help is refused, while --version before --bogus is answered. Plain words before it do not
  // matter, as "bw --help" shows. Options are matched by exact case, and single dashes other than
  // -h go to the program.
  const Row rows[] = {
      {"ARCLIST", {}, Answer::Run},
      {"ARCLIST", {"--help"}, Answer::Help},
      {"ARCLIST", {"-h"}, Answer::Help},
      {"ARCLIST", {"--version"}, Answer::Version},
      {"ARCLIST", {"--HELP"}, Answer::Refusal, "--HELP"},
      {"ARCLIST", {"--helpp", "--help"}, Answer::Refusal, "--helpp"},
      {"INSTALL", {"bw"}, Answer::Run},
      {"INSTALL", {"ONECOLOR", "x"}, Answer::Run},
      {"INSTALL", {"\xC3\x9F"}, Answer::Run},
      {"INSTALL", {"/?"}, Answer::Run},
      {"INSTALL", {"-x", "-H", "-"}, Answer::Run},
      {"INSTALL", {"--help=1"}, Answer::Refusal, "--help=1"},
      {"INSTALL", {"bw", "--"}, Answer::Refusal, "--"},
      {"INSTALL", {"bw", "--help"}, Answer::Help},
      {"INSTALL", {"--version", "--bogus"}, Answer::Version},
      {"MANJOIN", {"-h", "--version"}, Answer::Help},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.program) + shown(row.arguments));
    const std::optional<HostOptionAnswer> answer = answerFor(row);
    if (row.answer == Answer::Run) {
      // The streamed text is evaluated just when the check fails, which is when there is an answer
      // to read.
      EXPECT_FALSE(answer.has_value()) << answer->text;
      continue;
    }
    // An assertion rather than an expectation, since the lines below dereference the answer.
    ASSERT_TRUE(answer.has_value());
    const HostOptionAnswer expected = expectedAnswer(row);
    EXPECT_EQ(answer->text, expected.text);
    EXPECT_EQ(answer->status, expected.status);
  }
}

TEST(ProgramArguments, VersionIsTheProjectsWithTheCommitOfACheckout) {
  EXPECT_EQ(versionText("zorta-install"),
            "zorta-install (ZORTA companion tools) " + std::string(buildVersion()) + "\n");
  const std::string version(buildVersion());
  EXPECT_TRUE(version.starts_with(ZORTA_PROJECT_VERSION)) << version;
  // In a linked worktree .git is a file, and exists() accepts that as well as a directory. Sources
  // without either skip the check for the commit.
  if (std::filesystem::exists(ZORTA_SOURCE_DIR "/.git")) {
    EXPECT_NE(version.find(" (git "), std::string::npos) << version;
  }
}

struct HelpRow {
  std::string_view program;
  // Null for a program without words of its own, as in the DEMO row: it still gets the usage lines
  // and the shared variables.
  const ProgramHelp* help;
  std::string_view head;  // the text before the variables every program shares
  std::string_view tail;  // after them
};

const std::string_view SHARED_START = "\nThe PC it runs on is set with environment variables:\n";
const std::string_view SHARED_END = "command line.\n";

TEST(ProgramHelp, TellsTheCommandItsDosCommandLineAndManualInEightyColumns) {
  // The false drops the line about the manual page, so this row's tail is empty.
  constexpr ProgramHelp NO_MANUAL{"", "QUIET has no manual.\n", false};
  const HelpRow rows[] = {
      {"SAMPLE", &SAMPLE,
       "Usage: sample [FAST | SLOW]\n       sample --help | --version\nSAMPLE sorts the cards in the current "
       "directory.\n",
       "\nMore in its manual page: man sample\n"},
      {"INSTALL", &SAMPLE, "Usage: zorta-install [FAST | SLOW]\n       zorta-install --help | --version\nSAMPLE",
       "\nMore in its manual page: man zorta-install\n"},
      {"QUIET", &NO_MANUAL, "Usage: quiet\n       quiet --help | --version\nQUIET has no manual.\n", ""},
      {"DEMO", nullptr, "Usage: demo\n       demo --help | --version\n", ""},
  };
  for (const HelpRow& row : rows) {
    SCOPED_TRACE(row.program);
    const std::string help = programHelp(row.program, row.help);
    EXPECT_TRUE(help.starts_with(row.head)) << help;
    const size_t shared = help.find(SHARED_START);
    ASSERT_NE(shared, std::string::npos) << help;
    if (row.help) {
      // The head of the INSTALL row stops at the first word of the description, so this is what
      // shows that the rest of it is there and nothing comes between it and the shared part.
      EXPECT_EQ(shared, help.find(row.help->about) + row.help->about.size()) << "right after its words";
    }
    const size_t sharedEnd = help.find(SHARED_END);
    ASSERT_NE(sharedEnd, std::string::npos) << help;
    EXPECT_EQ(help.substr(sharedEnd + SHARED_END.size()), row.tail);
    for (const std::string_view variable :
         {"DOS_DRIVE_A", "DOS_LABEL_", "DOS_FREE_", "DOS_MONO", "DOS_SOUND", "DOS_LPT1", "COMSPEC"}) {
      EXPECT_NE(help.find(variable), std::string::npos) << variable;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      // Columns are characters: UTF-8 continuation bytes take none.
      const auto columns = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
      EXPECT_LE(columns, 80) << line;
    }
  }
}

// The answer must come without a terminal and before a bad setting could stop the program.
TEST(ProgramArguments, AreAnsweredBeforeTheEnvironmentOrTheTerminalIsRead) {
  const std::string start = "DOS_VERSION=nonsense TERM=no-such-terminal " + std::string(ZORTA_TERMINAL_PROBE);
  const CommandRun version = runCommand(start + " --version </dev/null");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, versionText("probe"));
  // The counterpart to --version: /? is no host option, so the program goes on, meets the bad
  // DOS_VERSION and stops with status 1. This proves that the setting used above really is one
  // that stops it.
  const CommandRun dosWord = runCommand(start + " /? </dev/null");
  EXPECT_EQ(dosWord.status, 1);
  EXPECT_NE(dosWord.output.find("DOS_VERSION=\"nonsense\""), std::string::npos) << dosWord.output;
}

}  // namespace
}  // namespace platform
