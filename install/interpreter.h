#pragma once
// INSTALL's main program: start-up (video, command line), the script run one instruction
// at a time, and the end.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "install/image/script_image.h"
#include "install/install_run.h"
#include "platform/machine.h"

namespace install {

// The identification code: a first parameter of this one character (CP437, "ß" typed in
// a UTF-8 terminal) shows the script's identification text instead of running it.
inline constexpr uint8_t IDENTIFICATION_CODE = 0xE1;

// How a run is held in bounds where nobody watches it (fuzzing random scripts).
struct RunLimits {
  std::optional<uint64_t> steps;  // at most this many instructions, then StepLimitReached
};

// Thrown when a run's step limit is reached; no program code catches it.
struct StepLimitReached {};

// How a run ended. The program's exit code is 0 on every path, as on the PC; this is for
// callers that must tell a completed installation from an abandoned one.
enum class InstallEnding {
  ScriptEnded,          // END_SCRIPT or the end of the instruction area
  Quit,                 // quitInstall
  IdentificationShown,  // the identification code: no script was run
};

// The whole program on a given image: start-up, script, end.
InstallEnding runInstallation(platform::Machine& machine, const ScriptImage& image, const std::string& commandTail,
                              const RunLimits& limits = {});
// The same as a program: 0 on every path, a quit through the ProgramEnd that carries the
// line of the panel that led to it.
int runInstaller(platform::Machine& machine, const ScriptImage& image, const std::string& commandTail,
                 const RunLimits& limits = {});

// Executes the instruction loaded at the program counter.
void executeStep(InstallRun& run);
// The main loop from the current program counter; at the script's normal end it closes
// the action log.
void runScript(InstallRun& run, const RunLimits& limits = {});

}  // namespace install
