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
};

class DescriptorStream : public PortStream {
 public:
  DescriptorStream(int fd, int timeoutMs) : fd_(fd), timeoutMs_(timeoutMs) {}
  ~DescriptorStream() override {
    if (fd_ >= 0) closeDescriptor(fd_);
  }
  DescriptorStream(const DescriptorStream&) = delete;
  DescriptorStream& operator=(const DescriptorStream&) = delete;

  PortWrite write(std::string_view bytes) override {
    if (fd_ < 0) return PortWrite{0, PrinterCondition::Unknown};
    return writeToDescriptor(fd_, bytes, timeoutMs_);
  }
  PrinterCondition close() override {
    if (fd_ < 0) return PrinterCondition::Ready;
    const PrinterCondition condition = closeDescriptor(fd_);
    fd_ = -1;
    return condition;
  }

 private:
  int fd_;
  int timeoutMs_;
};

PortOpen openDescriptor(const std::string& path, int flags, int timeoutMs) {
  int fd = -1;
  while ((fd = ::open(path.c_str(), flags | O_WRONLY | O_APPEND | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
  }
  if (fd < 0) return PortOpen{nullptr, conditionForErrno(errno)};
  return PortOpen{std::make_unique<DescriptorStream>(fd, timeoutMs), PrinterCondition::Ready};
}

}  // namespace

PortOpen openDiscardTarget() { return PortOpen{std::make_unique<DiscardStream>(), PrinterCondition::Ready}; }

// A file never fills up the way a printer does, so its writes need no time limit.
PortOpen openFileTarget(const std::string& path) { return openDescriptor(path, O_CREAT, 0); }

// Appending keeps whatever a regular file named as a device already holds.
PortOpen openDeviceTarget(const std::string& path, int timeoutMs) {
  return openDescriptor(path, O_NONBLOCK | O_NOCTTY, timeoutMs);
}

}  // namespace platform
