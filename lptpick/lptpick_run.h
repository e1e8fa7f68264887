#pragma once
// Everything one run of LPTPICK keeps from start to end.

#include "console/console.h"
#include "console/host_settings.h"
#include "lptpick/port_texts.h"
#include "lptpick/printer_database.h"
#include "platform/machine.h"

namespace lptpick {

struct LptpickRun {
  explicit LptpickRun(platform::Machine& machine) : console(machine, console::LPTPICK_TOOL) {}

  platform::Machine& machine() { return console.machine; }
  platform::Dos& dos() { return console.machine.dos; }
  platform::Screen& screen() { return console.machine.screen; }

  console::Console console;
  console::HostSettings settings;  // the block as read, driver fields as last written
  PortDrivers assignedDriver;      // the assignments shown and changed in this run
  std::string currentDriver;       // the default port's driver at start
  PortFlags portPresent{};
  PrinterDatabase database;
};

}  // namespace lptpick
