#pragma once
// The host ports with the terminal brought up to date before every open, write and close
// of a port that has something behind it: a printer or a print command may keep the
// program waiting for seconds, and the screen must say what is going on meanwhile.

#include "platform/devices.h"
#include "platform/terminal/terminal.h"

namespace platform {

class FlushingDevices : public Devices {
 public:
  FlushingDevices(Devices& devices, Terminal& terminal) : devices_(devices), terminal_(terminal) {}

  bool exists(Port port) const override { return devices_.exists(port); }
  PortOpen open(Port port) override;

 private:
  Devices& devices_;
  Terminal& terminal_;
};

}  // namespace platform
