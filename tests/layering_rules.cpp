/*
 * Holds the table of layering rules and decides which of them a single include breaks. An include
 * goes through three questions for each row: whether the row binds the including file, whether the
 * header lies below a forbidden path, and whether both lie in one folder that keeps its own
 * includes. All of it is prefix matching on paths written from the top of the tree, and no file is
 * opened here. The table also supplies the list of paths whose sources are to be read, so a new
 * row widens that reading by itself.
 */
#include "tests/layering_rules.h"

#include <algorithm>

namespace layering {
namespace {

// A plain prefix test, so folders in the table need their closing slash: "install/" does not match
// "installer/x.h". A single file matches by its whole path. An empty list matches nothing.
bool below(std::string_view path, const std::vector<std::string_view>& directories) {
  return std::any_of(directories.begin(), directories.end(),
                     [path](std::string_view directory) { return path.starts_with(directory); });
}

bool isMain(std::string_view file) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
  // name.
  const std::string_view name = file.substr(file.rfind('/') + 1);
  // Only .cpp files count: "install/product/tour_main.cpp" is a main,
  // "platform/terminal/terminal_main.h" is not.
  return name == "main.cpp" || name.ends_with("_main.cpp");
}

// The leading slash means that a tests folder inside another folder counts, but the top-level
// "tests/" does not.
bool isTestCode(std::string_view file) { return file.find("/tests/") != std::string_view::npos; }

bool binds(const LayeringRule& rule, std::string_view file) {
  if (!below(file, rule.directories)) return false;
  return rule.reach == Reach::EveryFile || !(isMain(file) || isTestCode(file));
}

// One and the same folder must hold both ends. With "install/screen/" allowed, a file there may
// include its own headers, but "install/image/script_image.h" stays forbidden to it.
bool withinOneFolder(const SourceInclude& include, const std::vector<std::string_view>& folders) {
  return std::any_of(folders.begin(), folders.end(), [&include](std::string_view folder) {
    return include.file.starts_with(folder) && include.header.starts_with(folder);
  });
}

}  // namespace

// The table is built at the first call and lives until the program ends, which keeps the pointers
// from rulesBroken and the views from ruledDirectories valid.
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
      // INSTALL's own stack, bottom to top: screen, image, run state, files and viewer,
      // packed, steps, interpreter. Its tests drive the whole engine, so they are free.
      {{"install/screen/"},
       Reach::OutsideMainsAndTests,
       {"install/"},
       "INSTALL's screen is the bottom of its stack: it draws what it is given and knows no image, run or file",
       {"install/screen/"}},
      {{"install/image/"},
       Reach::OutsideMainsAndTests,
       {"install/"},
       "a script image is read as it is stored: it knows no screen, no run and nothing done on one",
       {"install/image/"}},
      {{"install/install_run.h", "install/install_run.cpp", "install/interpreter_state.h", "install/script_variables.h",
        "install/script_variables.cpp", "install/run_panels.h", "install/run_panels.cpp"},
       Reach::OutsideMainsAndTests,
       {"install/files/", "install/viewer/", "install/packed/", "install/steps/", "install/interpreter.h",
        "install/install.h"},
       "the run state holds the screen, the image and the variables, and none of the work done on them"},
      {{"install/files/"},
       Reach::OutsideMainsAndTests,
       {"install/viewer/", "install/packed/", "install/steps/", "install/interpreter.h", "install/install.h"},
       "the file members work on the run and know neither the viewer nor what unpacks or steps"},
      {{"install/viewer/"},
       Reach::OutsideMainsAndTests,
       {"install/files/", "install/packed/", "install/steps/", "install/interpreter.h", "install/install.h"},
       "the viewer shows a file on the run and knows neither the file members nor what unpacks or steps"},
      {{"install/packed/"},
       Reach::OutsideMainsAndTests,
       {"install/steps/", "install/interpreter.h", "install/install.h"},
       "unpacking serves the steps and knows none of them"},
      {{"install/steps/"},
       Reach::OutsideMainsAndTests,
       {"install/interpreter.h", "install/install.h"},
       "the steps are what the interpreter runs and do not know it"},
      {{"platform/", "console/", "arclist/", "lptpick/", "manjoin/", "install/", "tools/", "scripts/", "bench/",
        "tests/"},
       Reach::EveryFile,
       {"platform/dos/internal/"},
       "DOS's inner parts serve DOS alone: the rest of the tree uses platform/dos/ and its public headers",
       {"platform/dos/"}},
  };
  return RULES;
}

std::vector<std::string_view> ruledDirectories() {
  std::vector<std::string_view> directories;
  for (const LayeringRule& rule : layeringRules()) {
    for (const std::string_view directory : rule.directories) {
      // Several rows bind the same path, as "install/" does, and the first mention sets its place.
      // Nested paths such as "install/" and "install/screen/" differ as text, so both stay.
      if (std::find(directories.begin(), directories.end(), directory) == directories.end()) {
        directories.push_back(directory);
      }
    }
  }
  return directories;
}

std::vector<const LayeringRule*> rulesBroken(const SourceInclude& include) {
  std::vector<const LayeringRule*> broken;
  for (const LayeringRule& rule : layeringRules()) {
    // A row without allowed folders exempts nothing, since withinOneFolder is false for an empty
    // list. Example: "platform/machine.cpp" including "platform/dos/internal/dos_paths.h" breaks
    // the last row, while "platform/dos/dos.cpp" is let through by "platform/dos/".
    if (binds(rule, include.file) && below(include.header, rule.forbidden) && !withinOneFolder(include, rule.allowed)) {
      broken.push_back(&rule);
    }
  }
  return broken;
}

}  // namespace layering
