/*
 * Holds the table of forbidden includes and matches single includes against it. A rule is broken
 * when it binds the including file and the header lies below one of its forbidden directories.
 * Paths are compared as text from the top of the tree; no file is opened here.
 */
#include "tests/layering_rules.h"

#include <algorithm>

namespace layering {
namespace {

// A plain prefix test: the closing slash in "tools/" keeps it from matching a path such as
// "toolset/a.h". An empty list matches nothing.
bool below(std::string_view path, const std::vector<std::string_view>& directories) {
  return std::any_of(directories.begin(), directories.end(),
                     [path](std::string_view directory) { return path.starts_with(directory); });
}

bool isMain(std::string_view file) {
  // Without a slash rfind gives npos, which wraps to 0, so the whole path is the name.
  const std::string_view name = file.substr(file.rfind('/') + 1);
  return name == "main.cpp" || name.ends_with("_main.cpp");
}

bool isTestCode(std::string_view file) { return file.find("/tests/") != std::string_view::npos; }

// A main file or test escapes only the rules of the narrower reach: install/main.cpp may include
// platform/terminal/ but still not console/.
bool binds(const LayeringRule& rule, std::string_view file) {
  if (!below(file, rule.directories)) return false;
  return rule.reach == Reach::EveryFile || !(isMain(file) || isTestCode(file));
}

}  // namespace

const std::vector<LayeringRule>& layeringRules() {
  static const std::vector<LayeringRule> RULES = {
      {{"platform/"},
       Reach::EveryFile,
       {"console/", "arclist/", "lptpick/", "manjoin/", "install/", "tools/", "scripts/", "bench/"},
       "the PC and DOS know no program, no tool and nothing built on them"},
      {{"console/"},
       Reach::EveryFile,
       {"arclist/", "lptpick/", "manjoin/", "install/", "tools/"},
       "the console library serves the three tools and knows none of them"},
      {{"arclist/", "lptpick/", "manjoin/", "install/", "console/", "tools/"},
       Reach::OutsideMainsAndTests,
       {"platform/terminal/"},
       "only a main() builds the terminal machine: the rest talks to Machine, so it runs headless too"},
      {{"install/"},
       Reach::EveryFile,
       {"console/"},
       "INSTALL is its own house on platform/ and shares nothing of console/"},
  };
  return RULES;
}

// Keeps the order of first appearance. install/ stands in two rows but is returned once; bench/
// and scripts/ are only ever forbidden, so they are not returned.
std::vector<std::string_view> ruledDirectories() {
  std::vector<std::string_view> directories;
  for (const LayeringRule& rule : layeringRules()) {
    for (const std::string_view directory : rule.directories) {
      if (std::find(directories.begin(), directories.end(), directory) == directories.end()) {
        directories.push_back(directory);
      }
    }
  }
  return directories;
}

// The pointers lead into the static table and stay valid after the call.
std::vector<const LayeringRule*> rulesBroken(const SourceInclude& include) {
  std::vector<const LayeringRule*> broken;
  for (const LayeringRule& rule : layeringRules()) {
    if (binds(rule, include.file) && below(include.header, rule.forbidden)) broken.push_back(&rule);
  }
  return broken;
}

}  // namespace layering
