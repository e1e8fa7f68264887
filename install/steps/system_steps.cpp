// The system steps: needed space and the free-space check, the DOS version, programs,
// the current directory, and the restarts.
#include <optional>
#include <string>

#include "install/files/path_text.h"
#include "install/run_panels.h"
#include "install/steps/run_program.h"
#include "install/steps/step_table.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

constexpr int NEEDED_BYTES_DIGITS = 8;
constexpr int DEFAULT_DRIVE = 3;  // C:
constexpr uint16_t COLD_RESTART_FLAG = 0x1200;
constexpr uint16_t WARM_RESTART_FLAG = 0x1234;

// Units first. Digits above 9 are taken as they stand, with 32-bit wrap-round, as the PC
// computed them.
void stepSetNeededBytes(InstallRun& run) {
  uint32_t bytes = 0;
  uint32_t place = 1;
  for (int digit = 0; digit < NEEDED_BYTES_DIGITS; ++digit, place *= 10) bytes += run.reader.nextOperand() * place;
  run.state.neededBytes = static_cast<int32_t>(bytes);
}

// The last letter in A-Z order that is followed by a colon names the drive.
int driveNamedIn(const std::string& text) {
  const std::optional<char> letter = lastDriveNamed(text, ":");
  return letter ? *letter - 'A' + 1 : DEFAULT_DRIVE;
}

// With nothing needed the text is not even read. A drive that cannot tell its free space
// shows the access-denied panel, whatever DOS answered.
void stepCheckFreeSpace(InstallRun& run) {
  if (run.state.neededBytes <= 0) return;
  const auto free = run.machine.dos.diskFree(driveNamedIn(platform::upperAscii(run.reader.nextText())));
  if (free && int64_t{free->freeBytes()} >= run.state.neededBytes) return;
  showInstallPanel(run, free ? PANEL_NOT_ENOUGH_SPACE : PANEL_ACCESS_DENIED, "");
  quitInstall(run);
}

void stepRequireDosVersion(InstallRun& run) {
  const int major = run.reader.nextOperand();
  const int minor = run.reader.nextOperand();
  const auto& dos = run.machine.dos;
  if (dos.versionMajor() > major || (dos.versionMajor() == major && dos.versionMinor() >= minor)) return;
  showInstallPanel(run, PANEL_DOS_TOO_OLD, "");
  quitInstall(run);
}

void stepRunProgram(InstallRun& run) { runProgram(run, run.reader.nextText(), false); }

void stepRunShell(InstallRun& run) { runProgram(run, run.reader.nextText(), true); }

// Failures are passed over: the script goes on where it is.
void stepChangeDir(InstallRun& run) {
  const std::string path = withoutBlanks(platform::upperAscii(run.reader.nextText()));
  auto& dos = run.machine.dos;
  if (const std::optional<int> drive = platform::splitPath(path).drive; drive && *drive >= 0) {
    if (dos.setCurrentDrive(*drive) != platform::DosError::None) return;
    if (path.size() == 2) return;
  }
  dos.changeDirectory(path);
}

// The host is never restarted from here: the user is told to restart the computer, and
// INSTALL ends as it does when the user quits.
void restart(InstallRun& run, uint16_t flag) {
  run.machine.bios.pokeWord(platform::Bios::RESET_FLAG, flag);
  showEngineNotice(run, "Restart your computer",
                   {"The installation asks for the computer to be restarted now,",
                    "so that the changes it made take effect. Please restart it", "yourself once INSTALL has ended."},
                   "Press any key to end INSTALL");
  quitInstall(run);
}

void stepColdRestart(InstallRun& run) { restart(run, COLD_RESTART_FLAG); }

void stepWarmRestart(InstallRun& run) { restart(run, WARM_RESTART_FLAG); }

constexpr StepRow ROWS[] = {
    {Opcode::SET_NEEDED_BYTES, stepSetNeededBytes},
    {Opcode::CHECK_FREE_SPACE, stepCheckFreeSpace},
    {Opcode::REQUIRE_DOS_VERSION, stepRequireDosVersion},
    {Opcode::RUN_PROGRAM, stepRunProgram},
    {Opcode::RUN_SHELL, stepRunShell},
    {Opcode::CHANGE_DIR, stepChangeDir},
    {Opcode::COLD_RESTART, stepColdRestart},
    {Opcode::WARM_RESTART, stepWarmRestart},
};

}  // namespace

std::span<const StepRow> systemSteps() { return ROWS; }

}  // namespace install
