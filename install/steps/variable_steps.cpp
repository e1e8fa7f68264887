// The user variables, the contains test and the boot drive.
#include "install/files/path_text.h"
#include "install/steps/step_table.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

// N counts from 1 as the opcodes do, and N - 1 is the array index, so SET_USERVAR1 fills element
// 0. The index is not checked here; the rows below use 1 to 6.
template <int N>
void stepSetUserVariable(InstallRun& run) {
  run.variables.userVariables[N - 1] = run.reader.nextText();
}

// An empty looked-for text is never found.
void stepTestContains(InstallRun& run) {
  const std::string subject = platform::upperAscii(run.reader.nextText());
  const std::string wanted = platform::upperAscii(run.reader.nextText());
  // The check for empty is needed because find of an empty string succeeds at position 0. Both
  // texts are read before it, so the reader has passed both operands whatever the answer.
  run.state.containsFlag = !wanted.empty() && subject.find(wanted) != std::string::npos;
}

void stepFindBootDrive(InstallRun& run) { run.variables.bootDrive = findBootDrive(run.machine.dos); }

constexpr StepRow ROWS[] = {
    {Opcode::SET_USERVAR1, stepSetUserVariable<1>}, {Opcode::SET_USERVAR2, stepSetUserVariable<2>},
    {Opcode::SET_USERVAR3, stepSetUserVariable<3>}, {Opcode::SET_USERVAR4, stepSetUserVariable<4>},
    {Opcode::SET_USERVAR5, stepSetUserVariable<5>}, {Opcode::SET_USERVAR6, stepSetUserVariable<6>},
    {Opcode::TEST_CONTAINS, stepTestContains},      {Opcode::FIND_BOOT_DRIVE, stepFindBootDrive},
};

}  // namespace

std::span<const StepRow> variableSteps() { return ROWS; }

}  // namespace install
