/*
 * Translates between DOS device names and ports; two names are aliases, so a port's own name may
 * differ from the one looked up.
 */
#include "platform/devices.h"

#include <array>

#include "platform/dos/dos_names.h"

namespace platform {
namespace {

struct NamedPort {
  std::string_view name;
  Port port;
};

// PRN and AUX share the ports of LPT1 and COM1.
constexpr std::array DEVICE_NAMES = {
    NamedPort{"LPT1", Port::LPT1}, NamedPort{"LPT2", Port::LPT2}, NamedPort{"LPT3", Port::LPT3},
    NamedPort{"COM1", Port::COM1}, NamedPort{"COM2", Port::COM2}, NamedPort{"PRN", Port::LPT1},
    NamedPort{"AUX", Port::COM1},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

// Drops one trailing colon at most: "prn:" gives LPT1, "LPT1::" nothing.
std::optional<Port> portFromDeviceName(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  for (const auto& entry : DEVICE_NAMES) {
    if (equalsIgnoringCase(name, entry.name)) return entry.port;
  }
  return std::nullopt;
}

std::string_view portName(Port port) {
  // Indexed by the enum's value, so the order must follow Port.
  static constexpr std::array<std::string_view, PORT_COUNT> NAMES = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
  return NAMES[static_cast<int>(port)];
}

}  // namespace platform
