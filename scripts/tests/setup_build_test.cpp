// The build step of the set-up: all of CMake's words go to the log, the user sees how far
// the build has got, and a failure shows the end of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/tests/script_host.h"

namespace scripts {
namespace {

using testing::ScriptHost;
using testing::shellQuoted;

// Steps of a parallel build come out of order; a warning has no share at all.
const std::string BUILD_OUTPUT =
    "[  4%] Building CXX object platform/CMakeFiles/zorta_platform.dir/bios.cpp.o\n"
    "[ 12%] Building CXX object platform/CMakeFiles/zorta_platform.dir/dos.cpp.o\n"
    "[ 11%] Building CXX object platform/CMakeFiles/zorta_platform.dir/cp437.cpp.o\n"
    "/src/platform/dos.cpp:3:1: warning: something to look at\n"
    "[ 19%] Linking CXX static library libzorta_platform.a\n"
    "[ 25%] Built target zorta_platform\n"
    "[ 57%] Built target zorta_console\n"
    "[100%] Built target tools_tests\n";
const std::string CONFIGURE_OUTPUT = "-- Configuring done\n-- Generating done\n";

class SetupBuild : public ::testing::Test {
 protected:
  SetupBuild() {
    host.stub("dpkg-query", "printf 'install ok installed'");
    host.stub("cmake", R"sh(case $1 in
  --build) cat "$STATE/build-output"; exit "$(cat "$STATE/build-status")" ;;
  *) printf -- '-- Configuring done\n-- Generating done\n' ;;
esac)sh");
  }

  // Runs the set-up for a build tree in the test's directory, on a terminal or not.
  platform::CommandRun runSetup(const std::string& output, int status, bool onTerminal = false) {
    host.directory().write("state/build-output", output);
    host.directory().write("state/build-status", std::to_string(status));
    const std::string command =
        "/bin/bash " + shellQuoted(testing::sourceScript("scripts/setup.sh")) + " " + shellQuoted(build) + " -DSOME=1";
    // script's own copy of the session goes to a file of the test's.
    return host.run(onTerminal
                        ? "script -qec " + shellQuoted(command) + " " + shellQuoted(host.directory().file("typescript"))
                        : command);
  }

  ScriptHost host;
  const std::string build = host.directory().file("build");
  const std::string intro = "Building in " + build + " (log: " + build + "/build.log) ...";
};

TEST_F(SetupBuild, ElsewhereThanOnATerminalEveryTenthIsALine) {
  const auto result = runSetup(BUILD_OUTPUT, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, intro + "\n    4% built\n   12% built\n   25% built\n   57% built\n  100% built\n");
  EXPECT_EQ(host.directory().read("build/build.log"), CONFIGURE_OUTPUT + BUILD_OUTPUT);
  std::vector<std::string> cmakeCalls;
  for (const auto& call : host.calls()) {
    if (call.starts_with("cmake")) cmakeCalls.push_back(call);
  }
  ASSERT_EQ(cmakeCalls.size(), 2u);
  EXPECT_EQ(cmakeCalls[0], "cmake -S " + std::string(ZORTA_SOURCE_DIR) + " -B " + build + " -DSOME=1");
  EXPECT_TRUE(cmakeCalls[1].starts_with("cmake --build " + build + " -j")) << cmakeCalls[1];
}

TEST_F(SetupBuild, OnATerminalOneLineCountsUp) {
  const auto result = runSetup(BUILD_OUTPUT, 0, true);
  EXPECT_EQ(result.status, 0);
  // The terminal turns each line end into a carriage return and a line feed.
  EXPECT_EQ(result.output,
            intro + "\r\n\r    4% built\r   12% built\r   19% built\r   25% built\r   57% built\r  100% built\r\n");
}

TEST_F(SetupBuild, AFailureShowsTheEndOfTheLog) {
  const auto result = runSetup("[ 10%] Building CXX object a.o\n/src/a.cpp:1:1: error: no such thing\n", 2);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, intro + "\n   10% built\n" + CONFIGURE_OUTPUT +
                               "[ 10%] Building CXX object a.o\n/src/a.cpp:1:1: error: no such thing\n"
                               "The build failed; the whole log is in " +
                               build + "/build.log.\n");
}

}  // namespace
}  // namespace scripts
