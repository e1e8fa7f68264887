#include "install/script_variables.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "install/image/script_image.h"

namespace install {
namespace {

// The current path as the variables take it: at most 60 characters.
constexpr size_t CURRENT_PATH_LENGTH = 60;

std::vector<std::pair<std::string_view, std::string>> variableValues(const ScriptVariables& variables,
                                                                     std::string_view currentPath) {
  const std::string path(currentPath.substr(0, CURRENT_PATH_LENGTH));
  return {
      {"$CHOICERESULT", variables.choiceResult}, {"$INPUTRESULT", variables.inputResult},
      {"$BOOTDRIVE", variables.bootDrive},       {"$CURRENTPATH", path},
      {"$CURRENTDRIVE", path.substr(0, 2)},      {"$CURRENTDIR", path.size() > 3 ? path.substr(3) : std::string{}},
      {"$USERVAR1", variables.userVariables[0]}, {"$USERVAR2", variables.userVariables[1]},
      {"$USERVAR3", variables.userVariables[2]}, {"$USERVAR4", variables.userVariables[3]},
      {"$USERVAR5", variables.userVariables[4]}, {"$USERVAR6", variables.userVariables[5]},
  };
}

// A value that holds its own variable's name would make the search from the start find it
// again for ever; there each occurrence is replaced once, searching on after the value.
// The step limit is only a guard: every other value runs out of names long before it.
constexpr int REPLACEMENT_LIMIT = 1000;

void replaceAll(std::string& text, std::string_view name, const std::string& value) {
  const bool namesItself = value.find(name) != std::string::npos;
  size_t from = 0;
  for (int step = 0; step < REPLACEMENT_LIMIT; ++step) {
    const size_t at = text.find(name, from);
    if (at == std::string::npos) return;
    text.replace(at, name.size(), value);
    if (text.size() > static_cast<size_t>(TEXT_LENGTH)) text.resize(TEXT_LENGTH);
    if (namesItself) from = at + value.size();
  }
}

std::string collapseBackslashes(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\\' && !result.empty() && result.back() == '\\') continue;
    result += c;
  }
  return result;
}

}  // namespace

std::string substituteVariables(std::string_view text, const ScriptVariables& variables, std::string_view currentPath) {
  std::string result(text);
  for (const auto& [name, value] : variableValues(variables, currentPath)) replaceAll(result, name, value);
  // Only a text with a colon has its runs of backslashes collapsed: deliberate, so that
  // "$CURRENTPATH\LPTPICK.EXE" at a drive's root, whose path ends in a backslash already,
  // names the file with one, while a text without a drive keeps what it spells.
  if (result.find(':') != std::string::npos) result = collapseBackslashes(result);
  if (result.size() > static_cast<size_t>(TEXT_LENGTH)) result.resize(TEXT_LENGTH);
  return result;
}

}  // namespace install
