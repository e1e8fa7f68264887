/*
 * Captures printer output in memory and lets faults interrupt it. Streams write into the port they
 * were opened on, so the devices object must outlive them. A fault waits until the output reaches
 * its trigger point, then stays active until a key clears it.
 */
#include "platform/virtual/virtual_devices.h"

#include <algorithm>

namespace platform {
namespace {

// True when the fault's trigger point lies at the current end of the output.
bool triggersHere(const VirtualPort& port) {
  const PortFault& fault = *port.fault;
  // If both points are set, the byte decides.
  if (fault.atByte) return port.output.size() >= *fault.atByte;
  if (fault.atLine) {
    const auto linesDone = std::count(port.output.begin(), port.output.end(), '\n');
    const bool atLineStart = port.output.empty() || port.output.back() == '\n';
    return atLineStart && linesDone >= *fault.atLine - 1;
  }
  return true;
}

// Once active, a fault stays so without its trigger being tested again. An active fault implies
// that `fault` is set, which callers rely on when they read its condition.
bool faulted(VirtualPort& port) {
  if (port.fault && !port.faultActive && triggersHere(port)) port.faultActive = true;
  return port.faultActive;
}

class CaptureStream : public PortStream {
 public:
  explicit CaptureStream(VirtualPort& port) : port_(port) {}

  PortWrite write(std::string_view bytes) override {
    size_t accepted = 0;
    while (accepted < bytes.size()) {
      // Checked before each byte, so a write can stop midway and report how much was accepted.
      if (faulted(port_)) return PortWrite{accepted, port_.fault->condition};
      port_.output += bytes[accepted++];
      taken_ = true;
    }
    return PortWrite{accepted, PrinterCondition::Ready};
  }

  PrinterCondition close() override {
    // Catches a fault placed exactly at the end of the output, which no further write would meet.
    if (faulted(port_)) return port_.fault->condition;
    ++port_.closes;
    taken_ = false;
    return PrinterCondition::Ready;
  }

  bool holdsJob() const override { return port_.spooled && taken_; }

 private:
  VirtualPort& port_;
  bool taken_ = false;  // output since the last close that succeeded
};

}  // namespace

VirtualDevices::VirtualDevices() { ports_[0].present = true; }

PortOpen VirtualDevices::open(Port which) {
  VirtualPort& target = port(which);
  if (!target.present) return PortOpen{nullptr, PrinterCondition::Unavailable};
  if (target.faultActive) return PortOpen{nullptr, target.fault->condition};
  ++target.opens;
  return PortOpen{std::make_unique<CaptureStream>(target), PrinterCondition::Ready};
}

void VirtualDevices::setFault(Port which, PortFault fault) {
  VirtualPort& target = port(which);
  target.fault = fault;
  // Without a trigger point the fault is active at once, so open fails too.
  target.faultActive = !fault.atByte && !fault.atLine;
}

void VirtualDevices::keyPressed() {
  for (auto& target : ports_) {
    if (target.faultActive && target.fault->clearsOnKey) {
      target.faultActive = false;
      target.fault.reset();
    }
  }
}

}  // namespace platform
