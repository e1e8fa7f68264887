// The test run reports one line for each test program, and a failure in full.
#include <gtest/gtest.h>

#include <string>

#include "scripts/tests/script_host.h"

namespace scripts {
namespace {

using testing::ScriptHost;
using testing::shellQuoted;

// A build tree's test list as CMake writes it: two test programs and a test of no program.
const std::string TESTS = R"cmake(add_test(Alpha.One "/bin/true")
set_tests_properties(Alpha.One PROPERTIES LABELS "alpha_tests")
add_test(Alpha.Two "/bin/true")
set_tests_properties(Alpha.Two PROPERTIES LABELS "alpha_tests")
add_test(Beta.Holds "/bin/true")
set_tests_properties(Beta.Holds PROPERTIES LABELS "beta_tests")
add_test(Gamma.Alone "/bin/true")
)cmake";
// Appended to TESTS, this gives beta_tests one passing and one failing test, so the program as a
// whole must count as failed. The two echoed lines stand for a test's own output.
const std::string FAILING =
    R"cmake(add_test(Beta.Breaks "/bin/sh" "-c" "echo 'Expected: 3'; echo '  Actual: 4'; exit 1")
set_tests_properties(Beta.Breaks PROPERTIES LABELS "beta_tests")
)cmake";

// Returns the whole line around the first match, or an empty string without one. In "ab\ncd\nef",
// looking for "d" matches at 4, the line starts at 3 and the result is "cd". On the first line
// rfind gives npos, and adding 1 wraps it to 0.
std::string lineWith(const std::string& text, const std::string& part) {
  const size_t at = text.find(part);
  if (at == std::string::npos) return "";
  const size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

// CTest reads its list straight from CTestTestfile.cmake, so writing that file makes a build tree
// without configuring or compiling anything.
platform::CommandRun runTests(const ScriptHost& host, const std::string& tests) {
  host.directory().write("build/CTestTestfile.cmake", tests);
  return host.run("/bin/bash " + shellQuoted(testing::sourceScript("scripts/run-test-programs.sh")) + " " +
                  shellQuoted(host.directory().file("build")));
}

// Gamma.Alone has no label, so it is counted on the line for tests without a program.
TEST(RunTestPrograms, EachProgramThatPassesIsOneLine) {
  ScriptHost host;
  const auto result = runTests(host, TESTS);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "Testing in " + host.directory().file("build") +
                               " ...\n"
                               "  alpha_tests                2 passed\n"
                               "  beta_tests                 1 passed\n"
                               "  tests without a program    1 passed\n");
}

TEST(RunTestPrograms, AFailureIsShownInFullWithoutTheTestsThatPassed) {
  ScriptHost host;
  const auto result = runTests(host, TESTS + FAILING);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("  alpha_tests                2 passed\n  beta_tests                 FAILED\n"),
            std::string::npos)
      << result.output;
  // Looking only at the line of Beta.Breaks ties the mark to that test; if the line is missing,
  // lineWith returns an empty string and the check fails too.
  EXPECT_NE(lineWith(result.output, ": Beta.Breaks ").find("***Failed"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\nExpected: 3\n  Actual: 4\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("The following tests FAILED:"), std::string::npos) << result.output;
  // Beta.Holds passes inside the failing program, so its name must stay out of the report.
  EXPECT_EQ(result.output.find("Beta.Holds"), std::string::npos) << result.output;
  EXPECT_TRUE(result.output.ends_with("  tests without a program    1 passed\n")) << "the other programs still run";
}

// An empty list must not pass for a successful run.
TEST(RunTestPrograms, ATreeWithoutTestsIsAFailure) {
  ScriptHost host;
  const auto result = runTests(host, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "Testing in " + host.directory().file("build") + " ...\n  no tests found in " +
                               host.directory().file("build") + "\n");
}

}  // namespace
}  // namespace scripts
