#include "platform/host/host_devices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <gtest/gtest.h>

#include "platform/host/printer_errors.h"
#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

using Kind = PortTarget::Kind;
constexpr int SHORT_TIMEOUT_MS = 200;

// Every byte value, printer control codes and a Ctrl-Z among them: ports must pass bytes
// through untouched.
std::string allBytes() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes + "\r\n\x1A";
}

// What a non-blocking reader can take from its descriptor now.
std::string drain(int fd) {
  std::string received;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<size_t>(got));
  return received;
}

HostDevices devicesWith(Port port, PortTarget target, int timeoutMs = SHORT_TIMEOUT_MS) {
  PortTargets targets;
  targets[static_cast<int>(port)] = std::move(target);
  return HostDevices(std::move(targets), timeoutMs);
}

TEST(PrinterErrors, HostErrorsSortIntoPrinterConditions) {
  const struct {
    int error;
    PrinterCondition condition;
  } cases[] = {
      {ENOENT, PrinterCondition::Unavailable}, {ENXIO, PrinterCondition::Unavailable},
      {ENODEV, PrinterCondition::Unavailable}, {ENOSPC, PrinterCondition::OutOfPaper},
      {EDQUOT, PrinterCondition::OutOfPaper},  {EIO, PrinterCondition::DeviceFault},
      {EPIPE, PrinterCondition::DeviceFault},  {ETIMEDOUT, PrinterCondition::Timeout},
      {EAGAIN, PrinterCondition::Timeout},     {EACCES, PrinterCondition::Unknown},
      {EBADF, PrinterCondition::Unknown},
  };
  for (const auto& test : cases) EXPECT_EQ(conditionForErrno(test.error), test.condition) << test.error;
}

TEST(HostDevices, UnsetPortsDoNotExistAndNullSwallowsOutput) {
  HostDevices devices = devicesWith(Port::LPT2, PortTarget{Kind::Discard, ""});
  EXPECT_FALSE(devices.exists(Port::LPT1));
  EXPECT_EQ(devices.open(Port::LPT1).condition, PrinterCondition::Unavailable);
  EXPECT_TRUE(devices.exists(Port::LPT2));
  PortOpen opened = devices.open(Port::LPT2);
  ASSERT_TRUE(opened.stream);
  const PortWrite written = opened.stream->write("table\r\n");
  EXPECT_EQ(written.accepted, 7u);
  EXPECT_EQ(written.condition, PrinterCondition::Ready);
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);
}

TEST(HostDevices, FileTargetAppendsEveryByteAcrossOpens) {
  TempDirectory directory;
  directory.write("lpt1.txt", "before\n");
  HostDevices devices = devicesWith(Port::LPT1, PortTarget{Kind::File, directory.file("lpt1.txt")});
  for (int round = 0; round < 2; ++round) {
    PortOpen opened = devices.open(Port::LPT1);
    ASSERT_TRUE(opened.stream);
    EXPECT_EQ(opened.stream->write(allBytes()).accepted, allBytes().size());
    EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);
  }
  EXPECT_EQ(directory.read("lpt1.txt"), "before\n" + allBytes() + allBytes());
}

TEST(HostDevices, FileTargetInAMissingDirectoryIsUnavailable) {
  TempDirectory directory;
  HostDevices devices = devicesWith(Port::LPT1, PortTarget{Kind::File, directory.file("gone/lpt1.txt")});
  const PortOpen opened = devices.open(Port::LPT1);
  EXPECT_FALSE(opened.stream);
  EXPECT_EQ(opened.condition, PrinterCondition::Unavailable);
}

TEST(HostDevices, DeviceErrorsOnOpenAndWrite) {
  TempDirectory directory;
  HostDevices missing = devicesWith(Port::COM1, PortTarget{Kind::Device, directory.file("ttyS9")});
  EXPECT_EQ(missing.open(Port::COM1).condition, PrinterCondition::Unavailable);
  // A FIFO nobody listens on is a printer port with no printer behind it.
  ASSERT_EQ(mkfifo(directory.file("lp0").c_str(), 0600), 0);
  HostDevices unheard = devicesWith(Port::LPT1, PortTarget{Kind::Device, directory.file("lp0")});
  EXPECT_EQ(unheard.open(Port::LPT1).condition, PrinterCondition::Unavailable);
  // /dev/full answers every write with ENOSPC.
  HostDevices full = devicesWith(Port::LPT1, PortTarget{Kind::Device, "/dev/full"});
  PortOpen opened = full.open(Port::LPT1);
  ASSERT_TRUE(opened.stream);
  const PortWrite written = opened.stream->write("x");
  EXPECT_EQ(written.accepted, 0u);
  EXPECT_EQ(written.condition, PrinterCondition::OutOfPaper);
}

TEST(HostDevices, DeviceThatStopsTakingOutputTimesOutWithWhatWentThrough) {
  TempDirectory directory;
  const std::string fifo = directory.file("lp0");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  HostDevices devices = devicesWith(Port::LPT1, PortTarget{Kind::Device, fifo});
  PortOpen opened = devices.open(Port::LPT1);
  ASSERT_TRUE(opened.stream);
  const std::string page(4 << 20, 'x');  // far more than a pipe holds
  const PortWrite stuck = opened.stream->write(page);
  EXPECT_EQ(stuck.condition, PrinterCondition::Timeout);
  EXPECT_GT(stuck.accepted, 0u);
  EXPECT_LT(stuck.accepted, page.size());
  // The printer takes the buffered lines; the rest goes out on the retry.
  EXPECT_EQ(drain(reader), page.substr(0, stuck.accepted));
  EXPECT_EQ(opened.stream->write(allBytes()).condition, PrinterCondition::Ready);
  EXPECT_EQ(drain(reader), allBytes());
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);
  ::close(reader);
}

TEST(HostDevices, CommandGetsTheOutputAndItsExitStatusCounts) {
  TempDirectory directory;
  HostDevices devices = devicesWith(Port::LPT3, PortTarget{Kind::Command, "cat > '" + directory.file("out") + "'"});
  PortOpen opened = devices.open(Port::LPT3);
  ASSERT_TRUE(opened.stream);
  EXPECT_EQ(opened.stream->write(allBytes()).condition, PrinterCondition::Ready);
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);
  EXPECT_EQ(directory.read("out"), allBytes());

  HostDevices failing = devicesWith(Port::LPT3, PortTarget{Kind::Command, "cat >/dev/null; exit 3"});
  PortOpen failed = failing.open(Port::LPT3);
  ASSERT_TRUE(failed.stream);
  EXPECT_EQ(failed.stream->write("x").condition, PrinterCondition::Ready);
  EXPECT_EQ(failed.stream->close(), PrinterCondition::DeviceFault);
}

// The printer test programs make at start-up (a blank, then a backspace) must not become a
// print job: on a spooler it would cost a page each time.
TEST(HostDevices, CommandJobStartsOnlyWithSomethingToPrint) {
  TempDirectory directory;
  HostDevices devices = devicesWith(Port::LPT2, PortTarget{Kind::Command, "cat > '" + directory.file("job") + "'"});
  PortOpen probe = devices.open(Port::LPT2);
  ASSERT_TRUE(probe.stream);
  EXPECT_EQ(probe.stream->write(" ").accepted, 1u);
  EXPECT_EQ(probe.stream->write("\b").accepted, 1u);
  EXPECT_EQ(probe.stream->close(), PrinterCondition::Ready);
  EXPECT_FALSE(directory.exists("job"));

  PortOpen printout = devices.open(Port::LPT2);
  EXPECT_EQ(printout.stream->write("  ").condition, PrinterCondition::Ready);
  EXPECT_EQ(printout.stream->write("Range\r\n").condition, PrinterCondition::Ready);
  EXPECT_EQ(printout.stream->close(), PrinterCondition::Ready);
  EXPECT_EQ(directory.read("job"), "  Range\r\n");
}

TEST(HostDevices, CommandThatQuitsEarlyIsADeviceFaultNotASignal) {
  HostDevices devices = devicesWith(Port::LPT1, PortTarget{Kind::Command, "exit 0"}, 5000);
  PortOpen opened = devices.open(Port::LPT1);
  ASSERT_TRUE(opened.stream);
  // Keeps writing until the pipe breaks; the process must live through it.
  PortWrite written;
  for (int attempt = 0; attempt < 1000 && written.condition == PrinterCondition::Ready; ++attempt) {
    written = opened.stream->write(std::string(4096, 'x'));
  }
  EXPECT_EQ(written.condition, PrinterCondition::DeviceFault);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);  // it did exit with 0
}

TEST(HostDevices, CommandThatNeverReadsTimesOutAndIsStoppedOnClose) {
  HostDevices devices = devicesWith(Port::LPT1, PortTarget{Kind::Command, "exec sleep 30"});
  PortOpen opened = devices.open(Port::LPT1);
  ASSERT_TRUE(opened.stream);
  const PortWrite written = opened.stream->write(std::string(4 << 20, 'x'));
  EXPECT_EQ(written.condition, PrinterCondition::Timeout);
  EXPECT_LT(written.accepted, size_t{4 << 20});
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Timeout);
}

}  // namespace
}  // namespace platform
