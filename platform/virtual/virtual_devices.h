#pragma once
// Ports that capture output in memory and can be told to fail: at a given byte or line of
// their output (the end of the output makes the close fail), or on open, with a given
// condition, until the user presses a key (or for good, for a fault no correction cures).

#include <array>
#include <optional>
#include <string>

#include "platform/devices.h"

namespace platform {

struct PortFault {
  PrinterCondition condition = PrinterCondition::OutOfPaper;
  // Where the fault arises: when the output reaches this many bytes, when it is about to
  // begin this line (1 = the first), or at once (neither set), then on every open, write
  // and close until it clears.
  std::optional<size_t> atByte;
  std::optional<int> atLine;
  bool clearsOnKey = true;  // false: the fault never goes away
};

struct VirtualPort {
  bool present = false;
  // Stands for a print command: what a stream takes is printed as one job, once its close
  // succeeds; until then the stream holds it.
  bool spooled = false;
  std::string output;  // every byte the port accepted
  std::optional<PortFault> fault;
  bool faultActive = false;
  int opens = 0;
  int closes = 0;
};

class VirtualDevices : public Devices {
 public:
  VirtualDevices();  // LPT1 present, every other port absent

  bool exists(Port which) const override { return ports_[static_cast<int>(which)].present; }
  PortOpen open(Port port) override;

  VirtualPort& port(Port which) { return ports_[static_cast<int>(which)]; }
  void setPresent(Port which, bool present) { port(which).present = present; }
  void setFault(Port which, PortFault fault);
  // A key was pressed: faults that clear on a key are gone.
  void keyPressed();

 private:
  std::array<VirtualPort, PORT_COUNT> ports_;
};

}  // namespace platform
