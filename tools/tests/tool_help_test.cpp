// Every host tool answers -h as --help, and its help names the two options all of them
// take once, after its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/host/tests/command_run.h"

namespace tools {
namespace {

// The lines of `text` that begin, after their indent, with `option` followed by a blank or
// a comma.
int linesNaming(const std::string& text, const std::string& option) {
  std::istringstream in(text);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(' ');
    if (first == 0 || first == std::string::npos || line.compare(first, option.size(), option) != 0) continue;
    const size_t after = first + option.size();
    count += after == line.size() || line[after] == ' ' || line[after] == ',';
  }
  return count;
}

TEST(ToolHelp, DashHIsHelpAndTheSharedOptionsAreNamedOnce) {
  for (const char* tool : {"zorta-run", "zorta-asm", "zorta-disasm", "zorta-pack"}) {
    SCOPED_TRACE(tool);
    const std::string command = std::string(ZORTA_BINARY_DIR) + "/tools/" + tool;
    const platform::CommandRun help = platform::runCommand(command + " --help");
    const platform::CommandRun shortHelp = platform::runCommand(command + " -h");
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind(std::string("Usage: ") + tool + " ", 0), 0u) << help.output;
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.output, help.output);
    EXPECT_EQ(linesNaming(help.output, "--help"), 1) << help.output;
    EXPECT_EQ(linesNaming(help.output, "--version"), 1) << help.output;
    EXPECT_NE(help.output.find("  --help, -h "), std::string::npos) << help.output;
  }
}

}  // namespace
}  // namespace tools
