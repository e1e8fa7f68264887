/*
 * Checks how printer ports are found to be there or not, using virtual devices. A test sets a
 * port's presence or fault, runs a probe against the machine, then looks at the flag table and at
 * what the device recorded. The table is indexed by port number, so entry 0 belongs to no port.
 */
#include "console/port_probe.h"

#include <gtest/gtest.h>

#include "console/tests/console_fixture.h"

namespace console {
namespace {

using platform::Port;
using platform::PrinterCondition;
using testing::ConsoleFixture;

TEST(ProbePrinterPort, OnlyAMissingDeviceClearsTheFlag) {
  struct Case {
    const char* what;
    bool present;
    std::optional<PrinterCondition> fault;
    Flag expected;
  };
  const Case cases[] = {
      {"idle", true, std::nullopt, TRUE_FLAG},
      {"off line", true, PrinterCondition::DeviceFault, TRUE_FLAG},
      {"out of paper", true, PrinterCondition::OutOfPaper, TRUE_FLAG},
      {"cable loose", true, PrinterCondition::Timeout, TRUE_FLAG},
      {"absent", false, std::nullopt, FALSE_FLAG},
  };
  for (const auto& c : cases) {
    ConsoleFixture f;
    auto& devices = f.vm().devices();
    devices.setPresent(Port::LPT2, c.present);
    if (c.fault) devices.setFault(Port::LPT2, platform::PortFault{*c.fault, std::nullopt, std::nullopt, true});
    // Entry 2 has to start true, since a probe can only clear it.
    PortFlags available{FALSE_FLAG, TRUE_FLAG, TRUE_FLAG, TRUE_FLAG};
    probePrinterPort(f.vm().machine(), 2, available);
    EXPECT_EQ(available[2], c.expected) << c.what;
    EXPECT_EQ(devices.port(Port::LPT2).output, "") << c.what << ": nothing is written";
  }
}

TEST(ProbePrinterPort, NeverSetsAFlagAndKeepsToItsTableEntry) {
  ConsoleFixture f;
  f.vm().devices().setPresent(Port::LPT3, false);
  PortFlags flags{FALSE_FLAG, TRUE_FLAG, FALSE_FLAG, TRUE_FLAG};
  for (int16_t port = 1; port <= 3; ++port) probePrinterPort(f.vm().machine(), port, flags);
  // Entry 2 was false and stays so, entry 3 is cleared because LPT3 is absent, and entry 1
  // survives.
  EXPECT_EQ(flags, (PortFlags{FALSE_FLAG, TRUE_FLAG, FALSE_FLAG, FALSE_FLAG}));
  // One open matched by one close over the whole pass: the probe lets go of its port, and the
  // probes of the other two leave LPT1 alone.
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).opens, 1);
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).closes, 1);
}

TEST(ProbePrinterPorts, CountsEachPortThereUntilItsProbeSaysOtherwise) {
  ConsoleFixture f;
  f.vm().devices().setPresent(Port::LPT2, false);
  f.vm().devices().setPresent(Port::LPT3, true);
  // The table starts empty, so the true entries in the result must come from the function itself.
  PortFlags present{};
  probePrinterPorts(f.vm().machine(), present);
  EXPECT_EQ(present, (PortFlags{FALSE_FLAG, TRUE_FLAG, FALSE_FLAG, TRUE_FLAG}));
}

}  // namespace
}  // namespace console
