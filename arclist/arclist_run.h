#pragma once
// Everything that lives for one run of ARCLIST: the console (colours, borders) and what
// the start-up survey found out about the printers.

#include <string>

#include "console/console.h"
#include "console/flag.h"
#include "console/port_flags.h"

namespace arclist {

// A port name is a device name with its colon, "LPT1:": five characters at most.
inline constexpr size_t PORT_NAME_WIDTH = 5;

struct PrinterState {
  std::string printPortName;  // "LPT1:" ...; empty while none is set
  console::PortFlags portPresent{};
  console::PortFlags portReady{};
  console::Flag printingEnabled = console::FALSE_FLAG;
};

// ARCLIST's copy of the console library: its timed wait polls before it looks at the
// clock, and it reads the whole settings block once a search has found ZORTA.EXE.
inline constexpr console::ToolVariant ARCLIST_VARIANT{
    .backdropResetsTextWindow = true,
    .waitPollsBeforeClock = true,
    .settingsReading = console::SettingsReading::SearchedWholeBlock,
};

struct ArclistRun {
  explicit ArclistRun(platform::Machine& machine) : console(machine, ARCLIST_VARIANT) {}

  console::Console console;
  PrinterState printers;

  platform::Machine& machine() { return console.machine; }
};

}  // namespace arclist
