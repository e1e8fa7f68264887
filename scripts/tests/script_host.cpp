#include "scripts/tests/script_host.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace scripts::testing {

std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  // A quote inside closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string sourceScript(std::string_view path) { return std::string(ZORTA_SOURCE_DIR) + "/" + std::string(path); }

ScriptHost::ScriptHost() {
  directory_.makeDirectory("bin");
  directory_.makeDirectory("state");
  directory_.write("calls.log", "");
}

void ScriptHost::stub(std::string_view name, std::string_view body) const {
  const std::string path = "bin/" + std::string(name);
  // The call is logged before the body, so a body that exits early is still recorded. $* joins
  // arguments with spaces, so the log does not show where one ended.
  directory_.write(path,
                   "#!/bin/sh\necho \"" + std::string(name) + " $*\" >>\"$STUB_LOG\"\n" + std::string(body) + "\n");
  if (chmod(directory_.file(path).c_str(), 0755) != 0) throw std::runtime_error("cannot make " + path + " executable");
}

platform::CommandRun ScriptHost::run(const std::string& command, const std::vector<std::string>& environment,
                                     bool systemPath) const {
  std::string path = directory_.file("bin");
  const char* own = std::getenv("PATH");
  if (systemPath) path += ":" + std::string(own && *own ? own : "/usr/bin:/bin");
  std::string line = "env -i " + shellQuoted("PATH=" + path) + " " +
                     shellQuoted("STUB_LOG=" + directory_.file("calls.log")) + " " +
                     shellQuoted("STATE=" + directory_.file("state"));
  // These come after PATH, STUB_LOG and STATE, so an entry of the same name overrides them.
  for (const auto& entry : environment) line += " " + shellQuoted(entry);
  // With no input, a command that reads its standard input meets end of file instead of waiting.
  line += " /bin/sh -c " + shellQuoted(command) + " </dev/null";
  return platform::runCommand(line);
}

std::vector<std::string> ScriptHost::calls() const {
  std::istringstream log(directory_.read("calls.log"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

}  // namespace scripts::testing
