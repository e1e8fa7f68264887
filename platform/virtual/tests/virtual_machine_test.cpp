/*
 * Tests the parts of the headless machine mostly one at a time: script parsing, scripted keys,
 * clock, speaker and ports, and at the end a whole machine running small programs. Time is virtual
 * throughout, so waits are checked by comparing clock readings taken before and after. The port
 * tests play both sides, writing as a program would and calling keyPressed themselves, because no
 * machine is there to pass key presses on.
 */
#include "platform/virtual/virtual_machine.h"

#include <gtest/gtest.h>

#include "platform/virtual/key_script.h"

namespace platform {
namespace {

struct ScriptCase {
  const char* script;
  std::vector<KeyEvent> keys;
};

TEST(KeyScript, NamesAndTypedText) {
  // Each pair is character code, then scan code. Typed text carries scan code 0 and extended keys
  // carry character 0; the accented letter checks the step from UTF-8 to CP437, where it is 82h.
  const std::vector<ScriptCase> cases = {
      {"{Enter}", {{13, 0x1C}}},
      {"{Esc}{Bksp}{Tab}", {{27, 1}, {8, 0x0E}, {9, 0x0F}}},
      {"{F1}{F10}", {{0, 59}, {0, 68}}},
      {"{Home}{Up}{PgUp}{Left}{Right}{End}{Down}{PgDn}{Ins}{Del}",
       {{0, 71}, {0, 72}, {0, 73}, {0, 75}, {0, 77}, {0, 79}, {0, 80}, {0, 81}, {0, 82}, {0, 83}}},
      {"ab 1", {{'a', 0}, {'b', 0}, {' ', 0}, {'1', 0}}},
      {"{Char 59}{Scan 109}", {{59, 0}, {0, 109}}},
      {"\u00E9", {{0x82, 0}}},
  };
  for (const auto& test : cases) {
    std::vector<KeyEvent> keys;
    for (const auto& item : parseKeyScript(test.script)) {
      ASSERT_EQ(item.kind, ScriptItem::Kind::Key) << test.script;
      keys.push_back(item.key);
    }
    EXPECT_EQ(keys, test.keys) << test.script;
  }
}

TEST(KeyScript, WaitsAndErrors) {
  auto items = parseKeyScript("{Wait 6}x{Wait 0.5}");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, ScriptItem::Kind::Wait);
  EXPECT_EQ(items[0].waitMs, 6000);
  EXPECT_EQ(items[2].waitMs, 500);
  // The four failures are an unknown name, a brace never closed, a code too large for one byte,
  // and a character CP437 lacks.
  EXPECT_THROW(parseKeyScript("{Foo}"), KeyScriptError);
  EXPECT_THROW(parseKeyScript("{Enter"), KeyScriptError);
  EXPECT_THROW(parseKeyScript("{Char 300}"), KeyScriptError);
  EXPECT_THROW(parseKeyScript("\u20AC"), KeyScriptError);
}

TEST(ScriptedKeys, AKeyBehindAWaitArrivesOnlyAfterTheTimeHasPassed) {
  VirtualClock clock;
  ScriptedKeys keys(clock);
  keys.type("{Wait 6}x");
  const int64_t start = clock.nowMs();
  int emptyPolls = 0;
  std::optional<KeyEvent> key;
  while (!(key = keys.pollKey())) ++emptyPolls;
  EXPECT_EQ(key->character, 'x');
  EXPECT_GE(clock.nowMs() - start, 6000);
  // Polling moves the clock in whole ticks, so the key may come up to one tick late, hence the
  // margin of 60. Six seconds at about 55 ms a tick make roughly 109 empty polls.
  EXPECT_LT(clock.nowMs() - start, 6000 + 60);
  EXPECT_GT(emptyPolls, 100);  // each empty poll is one tick of about 55 ms
}

TEST(ScriptedKeys, BlockingReadSkipsTheWaitAndFailsWhenNothingIsLeft) {
  VirtualClock clock;
  ScriptedKeys keys(clock);
  keys.type("{Wait 2}y");
  const int64_t start = clock.nowMs();
  EXPECT_EQ(keys.waitKey().character, 'y');
  // A blocking read moves the clock straight to the deadline rather than by ticks, so the time is
  // exact.
  EXPECT_EQ(clock.nowMs() - start, 2000);
  EXPECT_THROW(keys.waitKey(), KeysExhausted);
}

TEST(ScriptedKeys, PollingForeverWithNoKeysLeftEndsTheRun) {
  VirtualClock clock;
  ScriptedKeys keys(clock);
  // The loop has no exit of its own: each poll adds a tick until more than IDLE_LIMIT_MS has
  // passed, some 16,000 polls for 15 virtual minutes.
  EXPECT_THROW(
      {
        for (;;) keys.pollKey();
      },
      KeysExhausted);
}

TEST(VirtualClock, TicksAdvanceAtEighteenPointTwoASecond) {
  VirtualClock clock(0);
  EXPECT_EQ(clock.ticksSinceMidnight(), 0u);
  clock.advanceMs(1000);
  // One second is 18.2 ticks, counted as 18 whole ones; the step to the next tick then makes 19.
  EXPECT_EQ(clock.ticksSinceMidnight(), 18u);
  clock.advanceToNextTick();
  EXPECT_EQ(clock.ticksSinceMidnight(), 19u);
  EXPECT_NEAR(clock.timerSeconds(), 19 / TICKS_PER_SECOND, 1e-4);
  VirtualClock noon;
  EXPECT_EQ(noon.time(), (TimeOfDay{12, 0, 0, 0}));
}

TEST(VirtualSpeaker, TonesTakeTheirTime) {
  VirtualClock clock;
  VirtualSpeaker speaker(clock);
  const int64_t start = clock.nowMs();
  speaker.tone(205, 55);
  speaker.tone(200, 55);
  speaker.bell();
  // Two tones of 55 ms make 110, so the bell is recorded without taking time.
  EXPECT_EQ(clock.nowMs() - start, 110);
  ASSERT_EQ(speaker.sounds().size(), 3u);
  EXPECT_EQ(speaker.countTones(205), 1);
  EXPECT_EQ(speaker.sounds()[2].kind, SoundEvent::Kind::Bell);
}

// Returns the part of the text the port accepted, which is shorter than the text when a fault cuts
// the write.
std::string writeAll(PortStream& stream, std::string_view text) {
  const PortWrite result = stream.write(text);
  return std::string(text.substr(0, result.accepted));
}

TEST(VirtualDevices, FaultAtALineHoldsUntilAKeyThenTheRestGoesOut) {
  VirtualDevices devices;
  devices.setFault(Port::LPT1, PortFault{PrinterCondition::OutOfPaper, std::nullopt, 3, true});
  PortOpen opened = devices.open(Port::LPT1);
  ASSERT_TRUE(opened.stream);
  EXPECT_EQ(opened.stream->write("one\r\ntwo\r\n").condition, PrinterCondition::Ready);
  const PortWrite failed = opened.stream->write("three\r\n");
  EXPECT_EQ(failed.accepted, 0u);
  EXPECT_EQ(failed.condition, PrinterCondition::OutOfPaper);
  EXPECT_EQ(opened.stream->write("three\r\n").condition, PrinterCondition::OutOfPaper);
  devices.keyPressed();
  EXPECT_EQ(opened.stream->write("three\r\n").condition, PrinterCondition::Ready);
  EXPECT_EQ(opened.stream->close(), PrinterCondition::Ready);
  EXPECT_EQ(devices.port(Port::LPT1).output, "one\r\ntwo\r\nthree\r\n");
}

TEST(VirtualDevices, FaultAtAByteSplitsTheWrite) {
  VirtualDevices devices;
  devices.setFault(Port::LPT1, PortFault{PrinterCondition::DeviceFault, 4, std::nullopt, true});
  auto opened = devices.open(Port::LPT1);
  const PortWrite result = opened.stream->write("abcdefgh");
  // The port takes "abcd" and stops, so the caller has to send the remaining "efgh" itself once
  // the fault has cleared.
  EXPECT_EQ(result.accepted, 4u);
  EXPECT_EQ(result.condition, PrinterCondition::DeviceFault);
  devices.keyPressed();
  EXPECT_EQ(writeAll(*opened.stream, "efgh"), "efgh");
  EXPECT_EQ(devices.port(Port::LPT1).output, "abcdefgh");
}

TEST(VirtualDevices, AbsentPortsAndFaultsThatNeverClear) {
  VirtualDevices devices;
  EXPECT_FALSE(devices.exists(Port::LPT2));
  EXPECT_EQ(devices.open(Port::LPT2).condition, PrinterCondition::Unavailable);
  devices.setPresent(Port::LPT3, true);
  // The last field is clearsOnKey; with false, the key press below leaves the fault standing.
  devices.setFault(Port::LPT3, PortFault{PrinterCondition::Timeout, std::nullopt, std::nullopt, false});
  EXPECT_EQ(devices.open(Port::LPT3).condition, PrinterCondition::Timeout);
  devices.keyPressed();
  EXPECT_EQ(devices.open(Port::LPT3).condition, PrinterCondition::Timeout);
}

TEST(VirtualMachine, ProgramEndBecomesTheExitCodeAndKeyStarvationEndsTheRun) {
  VirtualMachine vm(DosConfig{});
  vm.type("q");
  auto outcome = vm.run([](Machine& m, const std::string&) -> int {
    // A ProgramEnd thrown inside the program counts as a normal end, and its 3 becomes the exit
    // code.
    if (m.keyboard.read().character == 'q') throw ProgramEnd{3, {}};
    return 0;
  });
  EXPECT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(outcome.exitCode, 3);
  // The first run used up the only key, so this read finds the script empty.
  outcome = vm.run([](Machine& m, const std::string&) -> int {
    m.keyboard.read();
    return 0;
  });
  EXPECT_EQ(outcome.end, RunOutcome::End::KeysExhausted);
}

}  // namespace
}  // namespace platform
