#include "console/port_probe.h"

namespace console {

void probePrinterPort(platform::Machine& machine, int16_t port, int16_t, Flag& available) {
  platform::PortOpen opened = machine.devices.open(platform::printerPort(port));
  if (opened.stream) {
    opened.stream->close();
  } else if (opened.condition == platform::PrinterCondition::Unavailable) {
    available = FALSE_FLAG;
  }
}

void probePrinterPort(platform::Machine& machine, int16_t port, int16_t unused, PortFlags& available) {
  probePrinterPort(machine, port, unused, available.at(static_cast<size_t>(port)));
}

}  // namespace console
