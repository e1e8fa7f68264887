/*
 * Keeps one table of runnable programs and derives everything else from it: the full list, the
 * lookup by a typed name, and the registration of child programs with a virtual machine. The
 * lookup and the registration both go through the list built from the table, so a new row reaches
 * them without further change. The names and summaries are views of string literals, so they stay
 * valid after the list they came in is gone.
 */
#include "tools/program_registry.h"

#include <array>

#include "arclist/arclist.h"
#include "install/install.h"
#include "install/interpreter.h"
#include "install/product/tour_script_image.h"
#include "lptpick/lptpick.h"
#include "manjoin/manjoin.h"
#include "platform/dos/dos_names.h"
#include "tools/demo_program.h"

namespace tools {
namespace {

using Entry = int (*)(platform::Machine&, const std::string&);

// ZTTOUR.EXE of the sample install disk: INSTALL with the tour script built in.
int runTour(platform::Machine& machine, const std::string& commandTail) {
  const install::ScriptImage image(install::tourScriptImage());
  return install::runInstaller(machine, image, commandTail);
}

struct ProgramRow {
  std::string_view dosName;
  Entry entry;
  std::string_view summary;
};

// One row a program; the program's library goes into the LIBS of zorta_runner in
// tools/CMakeLists.txt.
constexpr std::array PROGRAMS = {
    ProgramRow{"DEMO.EXE", demo::run, "framed screen that shows each key read; Esc ends"},
    ProgramRow{"INSTALL.EXE", install::run, "the installer with ZORTA's install script built in"},
    ProgramRow{"ZTTOUR.EXE", runTour, "the installer with the tour script: a packed file, viewer, edit"},
    ProgramRow{"LPTPICK.EXE", lptpick::run, "graphics-printer selection from PRINTERS.DAT into ZORTA.EXE"},
    ProgramRow{"ARCLIST.EXE", arclist::run, "range-table reader: menu, viewer and printing of the *.R?? tables"},
    ProgramRow{"MANJOIN.EXE", manjoin::run, "joins ZORTAODD.DOC and ZORTAEVN.DOC into ZORTASW.DOC"},
};

}  // namespace

std::vector<RegisteredProgram> registeredPrograms() {
  std::vector<RegisteredProgram> programs;
  for (const auto& row : PROGRAMS) programs.push_back(RegisteredProgram{row.dosName, row.entry, row.summary});
  return programs;
}

// The name is upper-cased once, then compared with the full DOS name and with the part before its
// dot: "demo.exe" matches as DEMO.EXE, "ArcList" by the stem ARCLIST. An empty name matches
// nothing, as no row has an empty stem.
std::optional<RegisteredProgram> findProgram(std::string_view name) {
  const std::string wanted = platform::upperAscii(name);
  // The list is a temporary that lives only as long as this loop, so a match is returned by value.
  for (auto& program : registeredPrograms()) {
    const std::string_view dosName = program.dosName;
    const std::string_view stem = dosName.substr(0, dosName.find('.'));
    if (wanted == dosName || wanted == stem) return program;
  }
  return std::nullopt;
}

void registerChildPrograms(platform::VirtualExec& exec) {
  for (auto& program : registeredPrograms()) exec.registerProgram(std::string(program.dosName), program.program);
}

}  // namespace tools
