#include "platform/terminal/flushing_devices.h"

namespace platform {
namespace {

class FlushingStream : public PortStream {
 public:
  FlushingStream(std::unique_ptr<PortStream> stream, Terminal& terminal)
      : stream_(std::move(stream)), terminal_(terminal) {}

  PortWrite write(std::string_view bytes) override {
    terminal_.flush();
    return stream_->write(bytes);
  }
  PrinterCondition close() override {
    terminal_.flush();
    return stream_->close();
  }
  bool holdsJob() const override { return stream_->holdsJob(); }

 private:
  std::unique_ptr<PortStream> stream_;
  // Held by reference, so the terminal must outlive every stream opened here.
  Terminal& terminal_;
};

}  // namespace

// A port with nothing behind it answers at once: LPTPICK looks at its three printer
// ports at start, and a frame sent before each look would only hold up its first screen.
PortOpen FlushingDevices::open(Port port) {
  if (devices_.exists(port)) terminal_.flush();
  PortOpen opened = devices_.open(port);
  if (opened.stream) opened.stream = std::make_unique<FlushingStream>(std::move(opened.stream), terminal_);
  return opened;
}

}  // namespace platform
