#include "platform/host/host_devices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/host/printer_errors.h"
#include "platform/host/tests/device_node.h"
#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

using Kind = PortTarget::Kind;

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

PortTargets targetsWith(Port port, PortTarget target) {
  PortTargets targets;
  targets[static_cast<int>(port)] = std::move(target);
  return targets;
}

// One host port and the BIOS data its time-out comes from: the count 1, half a second,
// unless told otherwise.
class TestPorts {
 public:
  TestPorts(Port port, PortTarget target, uint8_t timeoutCount = 1)
      : devices_(targetsWith(port, std::move(target)), bios_) {
    for (int printer = 1; printer <= 3; ++printer) bios_.setPrinterTimeout(printer, timeoutCount);
  }

  bool exists(Port port) const { return devices_.exists(port); }
  PortOpen open(Port port) { return devices_.open(port); }
  Bios& bios() { return bios_; }

 private:
  Bios bios_;
  HostDevices devices_;
};

// What the programs send to learn whether a printer is there: a blank and a backspace,
// a job that prints nothing.
void sendProbe(TestPorts& devices, Port port) {
  PortOpen probe = devices.open(port);
  ASSERT_TRUE(probe.stream);
  EXPECT_EQ(probe.stream->write(" ").accepted, 1u);
  EXPECT_EQ(probe.stream->write("\b").accepted, 1u);
  EXPECT_EQ(probe.stream->close(), PrinterCondition::Ready);
}

// A job with something to print: "  Range\r\n" in two writes.
void sendRangeLine(TestPorts& devices, Port port) {
  PortOpen printout = devices.open(port);
  ASSERT_TRUE(printout.stream);
  EXPECT_EQ(printout.stream->write("  ").condition, PrinterCondition::Ready);
  EXPECT_EQ(printout.stream->write("Range\r\n").condition, PrinterCondition::Ready);
  EXPECT_EQ(printout.stream->close(), PrinterCondition::Ready);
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
  TestPorts devices(Port::LPT2, PortTarget{Kind::Discard, ""});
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
  TestPorts devices(Port::LPT1, PortTarget{Kind::File, directory.file("lpt1.txt")});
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
  TestPorts devices(Port::LPT1, PortTarget{Kind::File, directory.file("gone/lpt1.txt")});
  const PortOpen opened = devices.open(Port::LPT1);
  EXPECT_FALSE(opened.stream);
  EXPECT_EQ(opened.condition, PrinterCondition::Unavailable);
}

// A printer test (a blank, then a backspace) at every start of a program must not pile up
// at the head of the printouts a file collects.
TEST(HostDevices, FileTargetWritesNothingForAJobOfBlanksAndBackspaces) {
  TempDirectory directory;
  directory.write("lpt1.txt", "earlier\r\n");
  TestPorts devices(Port::LPT1, PortTarget{Kind::File, directory.file("lpt1.txt")});
  sendProbe(devices, Port::LPT1);
  EXPECT_EQ(directory.read("lpt1.txt"), "earlier\r\n");

  sendRangeLine(devices, Port::LPT1);
  EXPECT_EQ(directory.read("lpt1.txt"), "earlier\r\n  Range\r\n");
}

TEST(HostDevices, DeviceErrorsOnOpenAndWrite) {
  TempDirectory directory;
  TestPorts missing(Port::COM1, PortTarget{Kind::Device, directory.file("ttyS9")});
  EXPECT_EQ(missing.open(Port::COM1).condition, PrinterCondition::Unavailable);
  // A FIFO nobody listens on is a printer port with no printer behind it.
  ASSERT_EQ(mkfifo(directory.file("lp0").c_str(), 0600), 0);
  TestPorts unheard(Port::LPT1, PortTarget{Kind::Device, directory.file("lp0")});
  EXPECT_EQ(unheard.open(Port::LPT1).condition, PrinterCondition::Unavailable);
  // A full device answers every write with ENOSPC: a private one, made in the test's own
  // directory, so that a fault here can harm nothing else.
  if (!testing::makeMemoryDevice(directory.file("full"), 7)) GTEST_SKIP() << "only root may make a device node";
  TestPorts full(Port::LPT1, PortTarget{Kind::Device, directory.file("full")});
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
  TestPorts devices(Port::LPT1, PortTarget{Kind::Device, fifo});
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

TEST(HostDevices, PrinterTimeOutFollowsTheBiosCount) {
  EXPECT_EQ(printerTimeoutMs(20), 10000) << "the BIOS's default count";
  EXPECT_EQ(printerTimeoutMs(1), 500);
  EXPECT_EQ(printerTimeoutMs(0), 128000) << "the count wraps round";
}

// A program sets the count to 1 around its printer test so that a printer that takes
// nothing does not hold it up: the wait must follow the count as it stands at the write.
TEST(HostDevices, DeviceThatTakesNothingGivesUpAsSoonAsTheCountSays) {
  TempDirectory directory;
  const std::string fifo = directory.file("lp0");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TestPorts devices(Port::LPT2, PortTarget{Kind::Device, fifo}, 20);
  PortOpen opened = devices.open(Port::LPT2);
  ASSERT_TRUE(opened.stream);
  devices.bios().setPrinterTimeout(2, 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(opened.stream->write(std::string(4 << 20, 'x')).condition, PrinterCondition::Timeout);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "waited as for the count 20";
  ::close(reader);
}

TEST(HostDevices, CommandGetsTheOutputAndItsExitStatusCounts) {
  TempDirectory directory;
  TestPorts devices(Port::LPT3, PortTarget{Kind::Command, "cat > '" + directory.file("out") + "'"});
  PortOpen opened = devices.open(Port::LPT3);
  ASSERT_TRUE(opened.stream);
  EXPECT_EQ(opened.stream->write(allBytes()).condition, PrinterCondition::Ready);
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);
  EXPECT_EQ(directory.read("out"), allBytes());

  TestPorts failing(Port::LPT3, PortTarget{Kind::Command, ": \"$(cat)\"; exit 3"});
  PortOpen failed = failing.open(Port::LPT3);
  ASSERT_TRUE(failed.stream);
  EXPECT_EQ(failed.stream->write("x").condition, PrinterCondition::Ready);
  EXPECT_EQ(failed.stream->close(), PrinterCondition::DeviceFault);
}

// The printer test programs make at start-up (a blank, then a backspace) must not become a
// print job: on a spooler it would cost a page each time.
TEST(HostDevices, CommandJobStartsOnlyWithSomethingToPrint) {
  TempDirectory directory;
  TestPorts devices(Port::LPT2, PortTarget{Kind::Command, "cat > '" + directory.file("job") + "'"});
  sendProbe(devices, Port::LPT2);
  EXPECT_FALSE(directory.exists("job"));

  sendRangeLine(devices, Port::LPT2);
  EXPECT_EQ(directory.read("job"), "  Range\r\n");
}

TEST(HostDevices, CommandThatQuitsEarlyIsADeviceFaultNotASignal) {
  TestPorts devices(Port::LPT1, PortTarget{Kind::Command, "exit 0"}, 10);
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
  TestPorts devices(Port::LPT1, PortTarget{Kind::Command, "exec sleep 30"});
  PortOpen opened = devices.open(Port::LPT1);
  ASSERT_TRUE(opened.stream);
  const PortWrite written = opened.stream->write(std::string(4 << 20, 'x'));
  EXPECT_EQ(written.condition, PrinterCondition::Timeout);
  EXPECT_LT(written.accepted, size_t{4 << 20});
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Timeout);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Whether a process is gone: no longer there, or ended and waiting only to be reaped.
bool processGone(const std::string& pidText) {
  std::ifstream stat("/proc/" + pidText + "/stat");
  std::string pid, name, state;
  if (!(stat >> pid >> name >> state)) return true;
  return state == "Z" || state == "X";
}

bool goneWithin(const std::string& pidText, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!processGone(pidText)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The job is printed only when the command ends well; a retried close that finds the job
// undelivered runs the command again with all of it, and fails again if the run fails.
TEST(CommandJobs, ARetriedCloseRunsTheWholeJobAgainUntilItIsPrinted) {
  TempDirectory directory;
  const std::string out = directory.file("out");
  const std::string tried = directory.file("tried");
  TestPorts failing(Port::LPT1, PortTarget{Kind::Command, "cat > '" + out + "'; exit 3"});
  PortOpen job = failing.open(Port::LPT1);
  ASSERT_TRUE(job.stream);
  EXPECT_FALSE(job.stream->holdsJob());
  EXPECT_EQ(job.stream->write("Range\r\n").condition, PrinterCondition::Ready);
  EXPECT_TRUE(job.stream->holdsJob());
  EXPECT_EQ(job.stream->close(), PrinterCondition::DeviceFault);
  EXPECT_EQ(job.stream->close(), PrinterCondition::DeviceFault) << "the job has not been printed";
  EXPECT_TRUE(job.stream->holdsJob());

  // Fails the first time, prints the second.
  TestPorts flaky(Port::LPT1, PortTarget{Kind::Command, "if [ -e '" + tried + "' ]; then cat > '" + out +
                                                            "'; else touch '" + tried + "'; : \"$(cat)\"; exit 3; fi"});
  PortOpen retried = flaky.open(Port::LPT1);
  EXPECT_EQ(retried.stream->write("Range\r\n").condition, PrinterCondition::Ready);
  EXPECT_EQ(retried.stream->write("  100 2650\r\n").condition, PrinterCondition::Ready);
  EXPECT_EQ(retried.stream->close(), PrinterCondition::DeviceFault);
  EXPECT_EQ(retried.stream->close(), PrinterCondition::Ready);
  EXPECT_FALSE(retried.stream->holdsJob());
  EXPECT_EQ(directory.read("out"), "Range\r\n  100 2650\r\n");
}

// A command that went away without taking its job (the pipe broke under a write) is over
// too: the retry starts it again and hands it the job from its first byte.
TEST(CommandJobs, ARetryAfterABrokenPipeStartsTheCommandAgain) {
  TempDirectory directory;
  const std::string out = directory.file("out");
  const std::string tried = directory.file("tried");
  TestPorts flaky(Port::LPT1, PortTarget{Kind::Command, "if [ -e '" + tried + "' ]; then cat > '" + out +
                                                            "'; else touch '" + tried + "'; exit 3; fi"});
  PortOpen job = flaky.open(Port::LPT1);
  ASSERT_TRUE(job.stream);
  // More than a pipe holds, so that a write meets the command's end.
  const std::string line = std::string(79, '.') + "\n";
  std::string sent;
  PrinterCondition condition = PrinterCondition::Ready;
  while (condition == PrinterCondition::Ready && sent.size() < 1000000) {
    const PortWrite written = job.stream->write(line);
    sent += line.substr(0, written.accepted);
    condition = written.condition;
  }
  ASSERT_EQ(condition, PrinterCondition::DeviceFault) << "the pipe never broke";
  EXPECT_EQ(job.stream->close(), PrinterCondition::Ready);
  EXPECT_EQ(directory.read("out"), sent);
}

// A printout abandoned at a fault must not be printed in part: the command never sees the
// end of its input, it is stopped.
TEST(CommandJobs, AnAbandonedJobIsNotPrinted) {
  TempDirectory directory;
  TestPorts devices(Port::LPT1, PortTarget{Kind::Command, ": \"$(cat)\"; touch '" + directory.file("printed") + "'"});
  PortOpen job = devices.open(Port::LPT1);
  ASSERT_TRUE(job.stream);
  EXPECT_EQ(job.stream->write("Range\r\n").condition, PrinterCondition::Ready);
  job.stream.reset();
  EXPECT_FALSE(directory.exists("printed"));
}

// "sleep 30; lp": the shell is not all there is to stop when the command takes too long.
TEST(CommandJobs, ACommandThatTakesTooLongIsStoppedWithEverythingItStarted) {
  TempDirectory directory;
  const std::string pidFile = directory.file("sleeper");
  TestPorts devices(Port::LPT1, PortTarget{Kind::Command, "sleep 30 & echo $! > '" + pidFile + "'; wait"});
  PortOpen job = devices.open(Port::LPT1);
  ASSERT_TRUE(job.stream);
  EXPECT_EQ(job.stream->write("Range\r\n").condition, PrinterCondition::Ready);
  EXPECT_EQ(job.stream->close(), PrinterCondition::Timeout);
  const std::string sleeper = trimmed(directory.read("sleeper"));
  ASSERT_FALSE(sleeper.empty());
  EXPECT_TRUE(goneWithin(sleeper, std::chrono::milliseconds(1000))) << "sleep " << sleeper << " is still running";
}

}  // namespace
}  // namespace platform
