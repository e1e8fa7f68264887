#pragma once
// What lives for one run of MANJOIN.

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/error_panel.h"
#include "manjoin/manjoin_messages.h"

namespace manjoin {

// MANJOIN's copy of the console library: it takes only the colours from the settings
// block, once a search has found ZORTA.EXE.
inline constexpr console::ToolVariant MANJOIN_VARIANT{
    .backdropResetsTextWindow = true,
    .waitPollsBeforeClock = false,
    .settingsReading = console::SettingsReading::SearchedColoursOnly,
};

struct ManjoinRun {
  explicit ManjoinRun(platform::Machine& machine) : console(machine, MANJOIN_VARIANT) {}

  console::Console console;
  ManjoinMessages messages = makeManjoinMessages();
  int32_t requiredBytes = 0;
  std::string lastKey;  // the error panel empties it

  platform::Dos& dos() { return console.machine.dos; }
  platform::Screen& screen() { return console.screen(); }
  void showError(Message message) { console::showErrorPanel(console, messageIndex(message), messages, lastKey); }
};

}  // namespace manjoin
