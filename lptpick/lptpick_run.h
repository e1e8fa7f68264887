#pragma once
// Everything one run of LPTPICK keeps from start to end.

#include "console/console.h"
#include "console/host_settings.h"
#include "console/port_flags.h"
#include "lptpick/port_texts.h"
#include "lptpick/printer_database.h"
#include "platform/machine.h"

namespace lptpick {

// LPTPICK's copy of the console library: its backdrop leaves the pick lists' narrowed text
// window as it is, and it opens ZORTA.EXE for update before anything is chosen.
inline constexpr console::ToolVariant LPTPICK_VARIANT{
    .backdropResetsTextWindow = false,
    .waitPollsBeforeClock = false,
    .settingsReading = console::SettingsReading::OpenedForUpdate,
};

struct LptpickRun {
  explicit LptpickRun(platform::Machine& machine) : console(machine, LPTPICK_VARIANT) {}

  platform::Machine& machine() { return console.machine; }
  platform::Dos& dos() { return console.machine.dos; }
  platform::Screen& screen() { return console.machine.screen; }

  console::Console console;
  console::HostSettings settings;  // the block as read, driver fields as last written
  PortDrivers assignedDriver;      // the assignments shown and changed in this run
  std::string currentDriver;       // the default port's driver at start
  console::PortFlags portPresent{};
  PrinterDatabase database;
};

}  // namespace lptpick
