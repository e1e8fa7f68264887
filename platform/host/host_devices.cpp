/*
 * Opens each port as the stream its target calls for and works out how long waits on it may last.
 * File and command streams are wrapped to drop blank jobs; discard and device streams are handed
 * on as they are.
 */
#include "platform/host/host_devices.h"

#include "platform/host/blank_job_filter.h"
#include "platform/host/port_streams.h"

namespace platform {
namespace {

constexpr int MS_PER_TIMEOUT_COUNT = 500;
constexpr int WRAPPED_COUNT = 256;

// Targets that would keep a printer test's blank and backspace as a page or a file's
// first bytes.
PortOpen blankJobsDropped(PortOpen opened) {
  if (opened.stream) opened.stream = withoutBlankJobs(std::move(opened.stream));
  return opened;
}

}  // namespace

// A count of 0 gives 256 * 500 = 128000 ms, just above the 127500 ms of count 255.
int printerTimeoutMs(uint8_t count) { return (count == 0 ? WRAPPED_COUNT : count) * MS_PER_TIMEOUT_COUNT; }

PortWaits HostDevices::waitsFor(Port port) const {
  const int index = static_cast<int>(port);
  if (index > static_cast<int>(Port::LPT3)) return PortWaits{[] { return SERIAL_TIMEOUT_MS; }, watch_};
  // The lambda holds a pointer to the BIOS, not a count, so a changed count applies to the next
  // wait; the BIOS must outlive the stream.
  return PortWaits{[bios = &bios_, index] { return printerTimeoutMs(bios->printerTimeout(index + 1)); }, watch_};
}

PortOpen HostDevices::open(Port port) {
  const auto& target = targets_[static_cast<int>(port)];
  if (!target) return PortOpen{nullptr, PrinterCondition::Unavailable};
  switch (target->kind) {
    case PortTarget::Kind::Discard: return openDiscardTarget();
    case PortTarget::Kind::File: return blankJobsDropped(openFileTarget(target->value));
    case PortTarget::Kind::Command: return blankJobsDropped(openCommandTarget(target->value, waitsFor(port)));
    case PortTarget::Kind::Device: break;
  }
  return openDeviceTarget(target->value, waitsFor(port));
}

}  // namespace platform
