// zorta-run: runs a registered program on the headless PC and prints what it left behind.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "install/install.h"
#include "tools/headless_run.h"
#include "tools/program_registry.h"
#include "tools/runner_options.h"
#include "tools/tool_support/arguments.h"
#include "tools/tool_support/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-run";
constexpr int EXIT_INSTALL_QUIT = tools::EXIT_FIRST_OWN;

int runProgram(const tools::RunnerOptions& options) {
  const auto program = tools::findProgram(options.program);
  if (!program) {
    return tools::reportProblem(TOOL, "no program called " + options.program + " (zorta-run --help lists them)",
                                tools::EXIT_COMMAND_OR_HOST);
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
  // A program that waits for a key after the script ran out, or stopped, did not end.
  if (run.outcome.end != platform::RunOutcome::End::Exited) return tools::EXIT_INPUT_AT_FAULT;
  return ending && *ending != install::InstallEnding::ScriptEnded ? EXIT_INSTALL_QUIT : tools::EXIT_DONE;
}

// The runner's option values are taken here; a run that cannot start (a keys file or a
// picture that cannot be read or written) ends the tool as one that was not run.
int takeOptionsAndRun(const tools::Arguments& arguments) {
  try {
    return runProgram(tools::runnerOptionsFrom(arguments));
  } catch (const tools::RunnerUsageError& error) {
    return tools::reportUsageProblem(TOOL, error.what());
  } catch (const std::exception& error) {
    return tools::reportProblem(TOOL, error.what(), tools::EXIT_COMMAND_OR_HOST);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return tools::runTool(TOOL, argc, argv, tools::runnerOptionTable(), tools::runnerHelp(), takeOptionsAndRun);
}
