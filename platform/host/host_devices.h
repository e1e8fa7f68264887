#pragma once
// The real PC's printer and serial ports: each port stands for what its DOS_LPTn or
// DOS_COMn variable names (see host_config.h).

#include <cstdint>

#include "platform/bios.h"
#include "platform/devices.h"
#include "platform/host/host_config.h"
#include "platform/host/host_wait.h"

namespace platform {

// How long a printer port waits for a printer that takes nothing (or a print command that
// does not end) for a BIOS time-out count: the BIOS counted its tries in rounds, so the
// default count of 20 is ten seconds and the count 1 that a printer test sets is half a
// second. The count 0 is the longest, 256 rounds, as the BIOS's count wraps round.
int printerTimeoutMs(uint8_t count);

class HostDevices : public Devices {
 public:
  // The serial ports have no time-out count of their own in the BIOS data we keep.
  static constexpr int SERIAL_TIMEOUT_MS = 10000;

  // The printer ports' time-outs follow their counts in `bios` as they stand at each
  // wait; every wait keeps `watch` (when given).
  HostDevices(PortTargets targets, const Bios& bios, WaitWatch* watch = nullptr)
      : targets_(std::move(targets)), bios_(bios), watch_(watch) {}

  bool exists(Port port) const override { return targets_[static_cast<int>(port)].has_value(); }
  PortOpen open(Port port) override;

 private:
  PortWaits waitsFor(Port port) const;

  PortTargets targets_;
  const Bios& bios_;
  WaitWatch* watch_;
};

}  // namespace platform
