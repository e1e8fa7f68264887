// zorta-run: runs a registered program on the headless PC and prints what it left behind.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "install/install.h"
#include "tools/headless_run.h"
#include "tools/program_registry.h"
#include "tools/runner_options.h"
#include "tools/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-run";
constexpr int EXIT_ENDED = 0;
constexpr int EXIT_STOPPED = 1;
constexpr int EXIT_INSTALL_QUIT = 3;

}  // namespace

int main(int argc, char** argv) {
  try {
    const tools::RunnerOptions options = tools::parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help || options.version) return tools::printHelpOrVersion(TOOL, options.help, tools::runnerHelp());
    const auto program = tools::findProgram(options.program);
    if (!program) {
      return tools::reportProblem(TOOL, "no program called " + options.program + " (zorta-run --help lists them)");
    }
    // INSTALL's exit code is 0 however it ends; for an unattended installation the runner
    // tells a script that ran to its end from one INSTALL quit.
    std::optional<install::InstallEnding> ending;
    const platform::Program installTellingItsEnd = [&ending](platform::Machine& machine, const std::string& tail) {
      ending = install::runToEnding(machine, tail);
      return 0;
    };
    const tools::HeadlessRun run = tools::runHeadless(options.installStatus ? installTellingItsEnd : program->program,
                                                      options, std::filesystem::current_path());
    std::fputs(run.report.c_str(), stdout);
    if (run.outcome.end != platform::RunOutcome::End::Exited) return EXIT_STOPPED;
    return ending && *ending != install::InstallEnding::ScriptEnded ? EXIT_INSTALL_QUIT : EXIT_ENDED;
  } catch (const std::exception& error) {
    return tools::reportProblem(TOOL, error.what());
  }
}
