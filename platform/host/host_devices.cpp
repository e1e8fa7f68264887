#include "platform/host/host_devices.h"

#include "platform/host/port_streams.h"

namespace platform {

PortOpen HostDevices::open(Port port) {
  const auto& target = targets_[static_cast<int>(port)];
  if (!target) return PortOpen{nullptr, PrinterCondition::Unavailable};
  switch (target->kind) {
    case PortTarget::Kind::Discard: return openDiscardTarget();
    case PortTarget::Kind::File: return openFileTarget(target->value);
    case PortTarget::Kind::Command: return openCommandTarget(target->value, timeoutMs_);
    case PortTarget::Kind::Device: break;
  }
  return openDeviceTarget(target->value, timeoutMs_);
}

}  // namespace platform
