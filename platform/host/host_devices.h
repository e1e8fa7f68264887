#pragma once
// The real PC's printer and serial ports: each port stands for what its DOS_LPTn or
// DOS_COMn variable names (see host_config.h).

#include "platform/devices.h"
#include "platform/host/host_config.h"

namespace platform {

class HostDevices : public Devices {
 public:
  // How long a printer may keep its buffer full (or a print command take to finish)
  // before the port reports a time-out.
  static constexpr int DEFAULT_TIMEOUT_MS = 10000;

  explicit HostDevices(PortTargets targets, int timeoutMs = DEFAULT_TIMEOUT_MS)
      : targets_(std::move(targets)), timeoutMs_(timeoutMs) {}

  bool exists(Port port) const override { return targets_[static_cast<int>(port)].has_value(); }
  PortOpen open(Port port) override;

 private:
  PortTargets targets_;
  int timeoutMs_;
};

}  // namespace platform
