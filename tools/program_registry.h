#pragma once
// The programs the headless runner (and a virtual machine's child programs) can run, by
// their DOS names.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/virtual/virtual_exec.h"

namespace tools {

struct RegisteredProgram {
  std::string_view dosName;  // "ARCLIST.EXE"
  platform::Program program;
  std::string_view summary;  // one line for --help
};

std::vector<RegisteredProgram> registeredPrograms();

// "DEMO", "demo.exe", "ArcList": the DOS name in any case, with or without ".EXE".
std::optional<RegisteredProgram> findProgram(std::string_view name);

// Lets programs on this virtual machine start each other by file name, as INSTALL
// starts LPTPICK.EXE.
void registerChildPrograms(platform::VirtualExec& exec);

}  // namespace tools
