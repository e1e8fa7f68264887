// zorta-run: runs a registered program on the headless PC and prints what it left behind.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_version.h"
#include "tools/headless_run.h"
#include "tools/program_registry.h"
#include "tools/runner_options.h"

namespace {

constexpr int EXIT_ENDED = 0;
constexpr int EXIT_STOPPED = 1;
constexpr int EXIT_NOT_RUN = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "zorta-run: %s\n", message.c_str());
  return EXIT_NOT_RUN;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const tools::RunnerOptions options = tools::parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help || options.version) {
      std::fputs((options.help ? tools::runnerHelp() : platform::versionText("zorta-run")).c_str(), stdout);
      return EXIT_ENDED;
    }
    const auto program = tools::findProgram(options.program);
    if (!program) return fail("no program called " + options.program + " (zorta-run --help lists them)");
    const tools::HeadlessRun run = tools::runHeadless(program->program, options, std::filesystem::current_path());
    std::fputs(run.report.c_str(), stdout);
    return run.outcome.end == platform::RunOutcome::End::Exited ? EXIT_ENDED : EXIT_STOPPED;
  } catch (const std::exception& error) {
    return fail(error.what());
  }
}
