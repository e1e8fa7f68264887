// The host tools' shell completion, completing as bash would: the words offered for a
// command line typed so far, and the options offered against those each tool's --help
// names, so that neither can drift from the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/tests/command_run.h"
#include "platform/virtual/temp_directory.h"

namespace packaging {
namespace {

using Words = std::vector<std::string>;

const std::string TOOLS = std::string(ZORTA_BINARY_DIR) + "/tools/";
const std::string COMPLETION = std::string(ZORTA_SOURCE_DIR) + "/packaging/completion/zorta-tools.bash";

std::string shellQuoted(const std::string& text) {
  std::string result = "'";
  for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// The words of a line that are options: a dash or two, then a letter, then letters,
// digits and dashes.
Words optionsIn(const std::string& line) {
  Words options;
  const auto isPart = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
  for (size_t at = 0; at < line.size();) {
    if (!isPart(line[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < line.size() && isPart(line[end])) ++end;
    const std::string word = line.substr(at, end - at);
    const size_t dashes = word.find_first_not_of('-');
    if ((dashes == 1 || dashes == 2) && word[dashes] >= 'a' && word[dashes] <= 'z') options.push_back(word);
    at = end;
  }
  return options;
}

Words linesOf(const std::string& text) {
  std::istringstream in(text);
  Words lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the completion offers for `words`, the last one being completed, in `directory`;
// the first word is the tool, run from the build.
Words complete(const Words& words, const std::string& directory) {
  std::string line = "cd " + shellQuoted(directory) + " && source " + shellQuoted(COMPLETION) + " && COMP_WORDS=(" +
                     shellQuoted(TOOLS + words[0]);
  for (size_t i = 1; i < words.size(); ++i) line += " " + shellQuoted(words[i]);
  line += ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
          " && _zorta_tools && printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
  const platform::CommandRun run = platform::runCommand("bash -c " + shellQuoted(line));
  EXPECT_EQ(run.status, 0) << run.output;
  Words offered = linesOf(run.output);
  if (offered == Words{""}) offered.clear();
  return offered;
}

TEST(Completion, OffersWhatTheCommandLineCanTakeNext) {
  platform::TempDirectory directory;
  directory.write("hello.zis", "");
  directory.write("hello.d/kept", "");
  const struct {
    Words typed;
    Words offered;  // sorted
  } cases[] = {
      {{"zorta-run", ""}, {"ARCLIST", "DEMO", "INSTALL", "LPTPICK", "MANJOIN", "ZTTOUR"}},
      {{"zorta-run", "AR"}, {"ARCLIST"}},
      {{"zorta-run", "--lp"}, {"--lpt1", "--lpt2", "--lpt3"}},
      // Option values are not the program.
      {{"zorta-run", "--drive", "C=x", "--mono", "--keys", "1", "M"}, {"MANJOIN"}},
      {{"zorta-run", "ARCLIST", "--lpt1", ""}, {"absent", "fault:", "present", "stuck:"}},
      {{"zorta-run", "ARCLIST", "--png-every", "hel"}, {"hello.d"}},
      {{"zorta-run", "ARCLIST", "--keys-file", "hel"}, {"hello.d", "hello.zis"}},
      {{"zorta-asm", "hel"}, {"hello.d", "hello.zis"}},
      {{"zorta-asm", "hello.zis", "--i"}, {"--into"}},
      {{"zorta-disasm", "-"}, {"--glyphs", "--help", "--version", "-o"}},
      {{"zorta-pack", "--e"}, {"--extract"}},
      {{"zorta-pack", "--extract", "h"}, {"hello.d"}},
  };
  for (const auto& test : cases) {
    std::string typed;
    for (const auto& word : test.typed) typed += word + " ";
    EXPECT_EQ(complete(test.typed, directory.path()), test.offered) << typed;
  }
}

TEST(Completion, OffersTheOptionsEachToolsHelpNames) {
  platform::TempDirectory directory;
  for (const char* tool : {"zorta-run", "zorta-asm", "zorta-disasm", "zorta-pack"}) {
    SCOPED_TRACE(tool);
    const platform::CommandRun help = platform::runCommand(shellQuoted(TOOLS + tool) + " --help");
    ASSERT_EQ(help.status, 0);
    // Any option the help names, and those its lines begin with.
    std::set<std::string> named;
    std::set<std::string> leadingNamed;
    for (const std::string& line : linesOf(help.output)) {
      const Words options = optionsIn(line);
      named.insert(options.begin(), options.end());
      const size_t first = line.find_first_not_of(' ');
      if (first > 0 && first != std::string::npos && line[first] == '-' && !options.empty() &&
          line.compare(first, options[0].size(), options[0]) == 0) {
        leadingNamed.insert(options[0]);
      }
    }
    const Words offered = complete({tool, "-"}, directory.path());
    for (const std::string& option : leadingNamed) {
      EXPECT_NE(std::find(offered.begin(), offered.end(), option), offered.end()) << option << " is not offered";
    }
    for (const std::string& option : offered) EXPECT_TRUE(named.contains(option)) << option << " is not in --help";
  }
}

}  // namespace
}  // namespace packaging
