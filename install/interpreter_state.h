#pragma once
// The interpreter's state for one run: where the script stands, its calls, the key it
// remembers, the flags its tests set, and the values other steps leave for later ones.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/dos/dos.h"

namespace install {

inline constexpr int MAX_CALL_DEPTH = 4;

struct ViewerColours {
  int textFore = 7;
  int textBack = 0;
  int statusFore = 0;
  int statusBack = 7;
};

// The action log the script opened (OPEN_LOG); none while logging is off.
struct LogState {
  std::optional<platform::FileHandle> file;
};

struct InterpreterState {
  uint16_t programCounter = 0;
  uint8_t lastKey = 0;  // for JUMP_IF_KEY: a WAIT_KEY key upper-cased, 13 or 27 after a field, 13 after a menu
  std::array<uint16_t, MAX_CALL_DEPTH> returnSlots{};  // slots 1-4 are indexes 0-3
  int callDepth = 0;
  int32_t neededBytes = 0;
  // Low byte the last program's exit code, high byte how it ended (0 normally).
  uint16_t lastExitCode = 0;
  bool containsFlag = false;
  bool existsFlag = false;
  uint8_t yesKey = 'Y';
  uint8_t noKey = 'N';
  bool backdropSet = false;
  bool scriptEnded = false;
  ViewerColours viewerColours;
  // The directories whose work files, left there by a run that was killed, this run has
  // removed: once a run, before its first file there, so that a file the run itself put
  // there under such a name is never taken for one.
  std::set<std::string> sweptDirectories;
};

}  // namespace install
