#pragma once
// The printer and serial ports LPT1-LPT3, COM1 and COM2 as output devices, and the
// conditions a printer reports when output fails.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Port { LPT1, LPT2, LPT3, COM1, COM2 };
inline constexpr int PORT_COUNT = 5;

// "LPT1".."LPT3", "COM1", "COM2", "PRN" (LPT1) and "AUX" (COM1), any case, with or
// without a trailing colon.
std::optional<Port> portFromDeviceName(std::string_view name);
std::string_view portName(Port port);                                          // "LPT1", ...
inline Port printerPort(int number) { return static_cast<Port>(number - 1); }  // 1-3

enum class PrinterCondition {
  Ready,
  Unavailable,  // no such device
  DeviceFault,  // off or off line
  OutOfPaper,
  Timeout,  // nobody answers: a cable that is not connected
  Unknown,
};

struct PortWrite {
  size_t accepted = 0;  // bytes the device took before the condition arose
  PrinterCondition condition = PrinterCondition::Ready;
};

// One open device. Output that fails part way reports how much went out, so a retry can
// send the rest and nothing is printed twice. A stream that goes without a close that
// succeeded is abandoned: output it holds back is not printed.
class PortStream {
 public:
  virtual ~PortStream() = default;
  virtual PortWrite write(std::string_view bytes) = 0;
  virtual PrinterCondition close() = 0;
  // Output was taken that has not been printed yet and only goes out whole: a print
  // command's job reaches the printer once the command has taken it all and ended well.
  virtual bool holdsJob() const = 0;
};

struct PortOpen {
  std::unique_ptr<PortStream> stream;  // null when the open failed
  PrinterCondition condition = PrinterCondition::Ready;
};

class Devices {
 public:
  virtual ~Devices() = default;
  virtual bool exists(Port port) const = 0;
  virtual PortOpen open(Port port) = 0;
};

}  // namespace platform
