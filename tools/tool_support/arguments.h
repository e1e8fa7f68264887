#pragma once
// The command line of a host tool, read one way for all of them: options and operands in
// any order, "--name=value" or "--name value", "--" ends the options.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/tool_support/problem.h"

namespace tools {

struct ToolOption {
  std::string_view name;  // "-o", "--glyphs"
  bool takesValue = false;
};

struct Arguments {
  bool help = false;  // --help or -h
  bool version = false;
  std::vector<std::pair<std::string, std::optional<std::string>>> options;  // in order, repeats kept
  std::vector<std::string> operands;

  // The value given last to `name`, if any.
  std::optional<std::string> value(std::string_view name) const;
  bool has(std::string_view name) const;
};

// The arguments after the tool's own name. A failure is the usage problem: "unknown option
// X", "X needs a value", "X takes no value".
Result<Arguments> readArguments(const std::vector<std::string>& arguments, std::span<const ToolOption> options);

// A tool's main: a usage problem is reported as one, --help and --version are answered
// (`help` is the tool's own text; the lines for --help and --version follow it), and
// anything else is `work`'s, whose value is the exit status.
int runTool(std::string_view tool, int argc, char** argv, std::span<const ToolOption> options, std::string_view help,
            const std::function<int(const Arguments&)>& work);

}  // namespace tools
