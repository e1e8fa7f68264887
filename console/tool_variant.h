#pragma once
// Where the three tools' copies of the console library behave differently. The library
// knows only these switches; each program defines its own variant in its own folder.

#include <cstdint>

namespace console {

// How a tool reads the host settings block of ZORTA.EXE.
enum class SettingsReading : uint8_t {
  // A directory search for the file first, then read-only: no such file, or one too short
  // to hold the whole block, gives the default colours and no port. Fields 1-24.
  SearchedWholeBlock,
  // The same, but only fields 1-9: the host text and the colours.
  SearchedColoursOnly,
  // No search: opened for reading and writing as the run's first file step, so that a
  // ZORTA.EXE that is missing or cannot be written ends the run before anything is chosen;
  // what lies past the file's end reads as zero bytes. Fields 1-24.
  OpenedForUpdate,
};

struct ToolVariant {
  // The backdrop first resets a narrowed text window to the whole screen.
  bool backdropResetsTextWindow = true;
  // The timed wait polls the keyboard before it looks at the clock, so it always polls
  // once and a wait of no seconds lasts until the clock's next tick.
  bool waitPollsBeforeClock = false;
  SettingsReading settingsReading = SettingsReading::SearchedWholeBlock;
};

}  // namespace console
