/*
 * A map can pass through both functions: it is joined into owned strings, in key order, whose own
 * buffers then supply the pointer list.
 */
#include "platform/host/exec_strings.h"

namespace platform {

std::vector<std::string> environmentEntries(const Environment& environment) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace platform
