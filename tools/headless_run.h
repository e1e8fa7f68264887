#pragma once
// One run of a program on the headless PC, as zorta-run does it, and its printed report:
// the final screen, how the program ended, and what each present port received.

#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/virtual/virtual_machine.h"
#include "tools/runner_options.h"

namespace tools {

// The machine cannot be set up as asked (a bad setting, a start path that does not exist).
class RunnerSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HeadlessRun {
  platform::RunOutcome outcome;
  std::string report;
};

// `workingDirectory` is the host directory the runner was started in.
HeadlessRun runHeadless(const platform::Program& program, const RunnerOptions& options,
                        const std::string& workingDirectory);

// "exited with code 0", "waiting for a key with the script used up", "failed: Disk full".
std::string outcomeText(const platform::RunOutcome& outcome);

// Printer bytes as readable text: printable ASCII as it stands, backslash doubled,
// \r \n \t \f \e for those controls, \xHH for every other byte.
std::string escapePortBytes(std::string_view bytes);

}  // namespace tools
