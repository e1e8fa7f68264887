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

}  // namespace console
