#pragma once
// What lives for one run of MANJOIN.

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/error_panel.h"
#include "manjoin/manjoin_messages.h"

namespace manjoin {

struct ManjoinRun {
  explicit ManjoinRun(platform::Machine& machine) : console(machine, console::MANJOIN_TOOL) {}

  console::Console console;
  ManjoinMessages messages = makeManjoinMessages();
  int32_t requiredBytes = 0;
  std::string lastKey;  // the error panel empties it

  platform::Dos& dos() { return console.machine.dos; }
  platform::Screen& screen() { return console.screen(); }
  void showError(Message message) { console::showErrorPanel(console, messageIndex(message), messages, lastKey); }
};

}  // namespace manjoin
