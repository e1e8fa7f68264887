// ./run-sample's answers that come before any set-up: its usage, and a run that cannot
// happen without a terminal, said at once rather than after a build.
#include <gtest/gtest.h>

#include <string>

#include "scripts/tests/script_host.h"

namespace scripts {
namespace {

using testing::ScriptHost;
using testing::shellQuoted;

TEST(RunSample, AnswersBeforeSettingAnythingUp) {
  const struct {
    const char* arguments;
    int status;
    std::string output;  // standard output
    std::string errors;  // standard error
  } cases[] = {
      {"--help", 0, "Usage: ./run-sample [install|image|tour|arclist|lptpick|manjoin]", ""},
      {"-h", 0, "Usage: ./run-sample [install|image|tour|arclist|lptpick|manjoin]", ""},
      {"arclist", 1, "", "./run-sample arclist needs a terminal of at least 80x25 on standard input and output.\n"},
      {"", 1, "", "./run-sample install needs a terminal of at least 80x25 on standard input and output.\n"},
      {"zorta", 2, "", "Usage: ./run-sample [install|image|tour|arclist|lptpick|manjoin]"},
  };
  for (const auto& test : cases) {
    ScriptHost host;
    // Whatever the set-up would start first leaves a line in the log.
    for (const char* name : {"dpkg-query", "apt-get", "sudo", "cmake", "make"}) host.stub(name, "exit 1");
    const std::string errors = host.directory().file("errors.txt");
    const auto result = host.run("/bin/bash " + shellQuoted(testing::sourceScript("run-sample")) + " " +
                                 test.arguments + " 2>" + shellQuoted(errors));
    SCOPED_TRACE(test.arguments);
    EXPECT_EQ(result.status, test.status);
    EXPECT_TRUE(result.output.starts_with(test.output)) << result.output;
    EXPECT_EQ(result.output.empty(), test.output.empty()) << result.output;
    const std::string written = host.directory().read("errors.txt");
    EXPECT_TRUE(written.starts_with(test.errors)) << written;
    EXPECT_EQ(written.empty(), test.errors.empty()) << written;
    EXPECT_TRUE(host.calls().empty()) << host.calls().front();
  }
}

}  // namespace
}  // namespace scripts
