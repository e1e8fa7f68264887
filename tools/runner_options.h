#pragma once
// The command line of the headless runner zorta-run.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/host/host_config.h"
#include "platform/virtual/virtual_devices.h"
#include "tools/tool_support/arguments.h"

namespace tools {

struct PortSetting {
  bool present = false;
  std::optional<platform::PortFault> fault;
};

struct RunnerOptions {
  std::string program;
  // Drives, labels, free space, the start (--cd), version and adapter as the variables
  // the real machine reads (DOS_DRIVE_C, DOS_LABEL_C, DOS_CD, ...), so both read them by
  // the same rules.
  platform::Environment settings;
  std::string keys;
  std::optional<std::string> keysFile;
  std::array<std::optional<PortSetting>, platform::PORT_COUNT> ports;  // unset: as the machine starts
  std::string commandTail;                                             // CP437
  std::optional<std::string> pictureFile;                              // --png: the final screen
  std::optional<std::string> pictureDirectory;                         // --png-every: the screen after each key
  bool installStatus = false;  // --install-status: INSTALL's ending as the exit status
  bool help = false;
  bool version = false;
};

class RunnerUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The runner's options in the command line the reader took apart; a value that cannot be
// taken is a RunnerUsageError.
RunnerOptions runnerOptionsFrom(const Arguments& arguments);

// The arguments after the runner's own name, read and taken.
RunnerOptions parseRunnerOptions(const std::vector<std::string>& arguments);

// The options zorta-run's command line may hold, for the reader.
std::span<const ToolOption> runnerOptionTable();

// "fault:out-of-paper@line:3" and the like.
PortSetting parsePortSetting(const std::string& text);

std::string runnerHelp();

}  // namespace tools
