#include "platform/host/port_streams.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/host/descriptor_output.h"
#include "platform/host/printer_errors.h"

namespace platform {
namespace {

class DiscardStream : public PortStream {
 public:
  PortWrite write(std::string_view bytes) override { return PortWrite{bytes.size(), PrinterCondition::Ready}; }
  PrinterCondition close() override { return PrinterCondition::Ready; }
  bool holdsJob() const override { return false; }
};

class DescriptorStream : public PortStream {
 public:
  DescriptorStream(int fd, PortWaits waits) : fd_(fd), waits_(std::move(waits)) {}
  ~DescriptorStream() override {
    if (fd_ >= 0) closeDescriptor(fd_);
  }
  DescriptorStream(const DescriptorStream&) = delete;
  DescriptorStream& operator=(const DescriptorStream&) = delete;

  PortWrite write(std::string_view bytes) override {
    if (fd_ < 0) return PortWrite{0, PrinterCondition::Unknown};
    return writeToDescriptor(fd_, bytes, waits_);
  }
  PrinterCondition close() override {
    if (fd_ < 0) return PrinterCondition::Ready;
    const PrinterCondition condition = closeDescriptor(fd_);
    fd_ = -1;
    return condition;
  }
  // What the descriptor took has gone on its way.
  bool holdsJob() const override { return false; }

 private:
  int fd_;
  PortWaits waits_;
};

PortOpen openDescriptor(const std::string& path, int flags, PortWaits waits) {
  int fd = -1;
  while ((fd = ::open(path.c_str(), flags | O_WRONLY | O_APPEND | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
  }
  if (fd < 0) return PortOpen{nullptr, conditionForErrno(errno)};
  return PortOpen{std::make_unique<DescriptorStream>(fd, std::move(waits)), PrinterCondition::Ready};
}

}  // namespace

PortOpen openDiscardTarget() { return PortOpen{std::make_unique<DiscardStream>(), PrinterCondition::Ready}; }

// A file never fills up the way a printer does, so its writes need no time limit.
PortOpen openFileTarget(const std::string& path) {
  return openDescriptor(path, O_CREAT, PortWaits{[] { return 0; }, nullptr});
}

// Appending keeps whatever a regular file named as a device already holds.
PortOpen openDeviceTarget(const std::string& path, PortWaits waits) {
  return openDescriptor(path, O_NONBLOCK | O_NOCTTY, std::move(waits));
}

}  // namespace platform
