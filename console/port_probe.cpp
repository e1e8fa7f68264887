/*
 * Opens printer ports 1 to 3 in turn to learn which exist, and records the answers in the caller's
 * flags.
 */
#include "console/port_probe.h"

namespace console {

void probePrinterPort(platform::Machine& machine, int16_t port, PortFlags& available) {
  platform::PortOpen opened = machine.devices.open(platform::printerPort(port));
  if (opened.stream) {
    opened.stream->close();
  } else if (opened.condition == platform::PrinterCondition::Unavailable) {
    available.at(static_cast<size_t>(port)) = FALSE_FLAG;
  }
}

void probePrinterPorts(platform::Machine& machine, PortFlags& present) {
  for (int16_t port = 1; port <= 3; ++port) {
    // Set before the probe, which can clear a flag but not set one.
    present.at(static_cast<size_t>(port)) = TRUE_FLAG;
    probePrinterPort(machine, port, present);
  }
}

}  // namespace console
