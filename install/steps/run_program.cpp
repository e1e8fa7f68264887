/*
 * Splits a script's text into a program and its command tail, starts it, and repeats both while
 * the start fails and the user asks for a retry. The exit word is stored after each try, before
 * the error is looked at, so CALL_IF_EXIT_CODE later tests the last one.
 */
#include "install/steps/run_program.h"

#include <string>

#include "install/files/path_text.h"
#include "install/run_panels.h"
#include "platform/dos/dos_error.h"

namespace install {
namespace {

struct ProgramCall {
  std::string program;
  std::string tail;
};

// Leading blanks go, and only the first blank after the name is dropped: "  TOOL.EXE  /A" gives
// "TOOL.EXE" and " /A". Through the shell the whole rest follows "/C ", and $BOOTDRIVE is set on
// the way.
ProgramCall programCall(InstallRun& run, std::string_view text, bool throughShell) {
  const size_t start = text.find_first_not_of(' ');
  const std::string_view rest = start == std::string_view::npos ? std::string_view{} : text.substr(start);
  if (throughShell) {
    run.variables.bootDrive = findBootDrive(run.machine.dos);
    return {run.variables.bootDrive + "COMMAND.COM", "/C " + std::string(rest)};
  }
  const size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return {std::string(rest), ""};
  return {std::string(rest.substr(0, blank)), std::string(rest.substr(blank + 1))};
}

// An error without a panel of its own uses its DOS number as the panel code.
uint16_t panelForStartFailure(platform::DosError error) {
  switch (error) {
    case platform::DosError::FileNotFound:
    case platform::DosError::PathNotFound: return PANEL_PROGRAM_NOT_FOUND;
    case platform::DosError::InsufficientMemory: return PANEL_NOT_ENOUGH_MEMORY;
    default: return platform::dosErrorNumber(error);
  }
}

}  // namespace

void runProgram(InstallRun& run, std::string_view text, bool throughShell) {
  for (;;) {
    const ProgramCall call = programCall(run, text, throughShell);
    const platform::ExecResult result = run.machine.exec.run(call.program, call.tail);
    run.state.lastExitCode = result.exitWord;
    if (result.error == platform::DosError::None) return;
    if (showInstallPanel(run, panelForStartFailure(result.error), call.program) != ANSWER_RETRY) quitInstall(run);
  }
}

}  // namespace install
