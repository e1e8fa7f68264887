/*
 * Sorts a tool's command line into options and operands against that tool's own option table, then
 * hands them to its work. runTool has readArguments walk the arguments once, left to right,
 * stopping at the first problem. Only a line that reads cleanly and asks for neither help nor
 * version reaches the work function.
 */
#include "tools/tool_support/arguments.h"

#include <algorithm>

#include "platform/usage_problem.h"
#include "tools/tool_support/tool_messages.h"

namespace tools {
namespace {

// The end of every tool's help: the options readArguments takes for each of them.
constexpr std::string_view SHARED_OPTIONS =
    "\n"
    "  --help, -h    show this text and end\n"
    "  --version     show the version and end\n";

const ToolOption* findOption(std::span<const ToolOption> options, std::string_view name) {
  const auto found = std::ranges::find(options, name, &ToolOption::name);
  return found == options.end() ? nullptr : &*found;
}

// A lone "-" and an empty argument count as operands.
bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

// Searches from the back, so a repeated option yields its last value. An option read without a
// value gives nullopt just as an absent one does; has() tells the two apart.
std::optional<std::string> Arguments::value(std::string_view name) const {
  for (auto option = options.rbegin(); option != options.rend(); ++option) {
    if (option->first == name) return option->second;
  }
  return std::nullopt;
}

bool Arguments::has(std::string_view name) const {
  return std::ranges::any_of(options, [name](const auto& option) { return option.first == name; });
}

Result<Arguments> readArguments(const std::vector<std::string>& arguments, std::span<const ToolOption> options) {
  Arguments read;
  bool optionsEnded = false;
  for (size_t index = 0; index < arguments.size(); ++index) {
    std::string name = arguments[index];
    if (optionsEnded || !isOption(name)) {
      read.operands.push_back(name);
      continue;
    }
    if (name == "--") {
      optionsEnded = true;
      continue;
    }
    std::optional<std::string> value;
    // Only two-dash names are split, at their first "=": "--into=PROG" becomes "--into" and
    // "PROG", while "-x=1" is looked up whole. "--into=" holds an empty value, which still counts
    // as given, so the next argument is not consumed.
    if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const bool builtIn = name == "--help" || name == "-h" || name == "--version";
    const ToolOption* known = findOption(options, name);
    if (!builtIn && !known) return Problem{platform::unknownOption(name)};
    const bool takesValue = known && known->takesValue;
    if (value && !takesValue) return Problem{name + " takes no value"};
    if (takesValue && !value) {
      if (index + 1 >= arguments.size()) return Problem{name + " needs a value"};
      // Taken as it stands, leading dash or not; the increment keeps the loop from reading it
      // again.
      value = arguments[++index];
    }
    if (builtIn) {
      (name == "--version" ? read.version : read.help) = true;
    } else {
      read.options.emplace_back(name, std::move(value));
    }
  }
  return read;
}

int runTool(std::string_view tool, int argc, char** argv, std::span<const ToolOption> options, std::string_view help,
            const std::function<int(const Arguments&)>& work) {
  const Result<Arguments> arguments = readArguments(std::vector<std::string>(argv + 1, argv + argc), options);
  if (!arguments) return reportUsageProblem(tool, arguments.error().message);
  // Checked after the whole line is read, so a usage problem anywhere wins over --help.
  if (arguments->help || arguments->version) {
    return printHelpOrVersion(tool, arguments->help, std::string(help) + std::string(SHARED_OPTIONS));
  }
  return work(*arguments);
}

}  // namespace tools
