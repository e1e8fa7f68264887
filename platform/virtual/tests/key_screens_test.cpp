/*
 * Runs small programs on a VirtualMachine with a KeyScreens attached and checks which screen is
 * filed under which key number. The echo program turns each key into one character on row 1, so
 * the text of that row tells how many keys had been handled when a screen was taken. The tests
 * compare those rows by key number, counted from either end, and as watchers receive them. They
 * also pin down what survives a second run, a clear, and the end of the recorder itself.
 */
#include "platform/virtual/key_screens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/virtual/screen_reader.h"

namespace platform {
namespace {

// Echoes every key on row 1 until a "q": the screen at key n shows the n-1 keys before it.
int echo(Machine& m, const std::string&) {
  // Without a "q" in the script the loop ends through the KeysExhausted thrown by the read, which
  // VirtualMachine::run turns into an outcome.
  for (;;) {
    const KeyEvent key = m.keyboard.read();
    if (key.character == 'q') return 0;
    m.screen.write(std::string(1, static_cast<char>(key.character)));
  }
}

std::string firstRow(const Screen& screen) { return trimmedRow(screen, 1); }

TEST(KeyScreens, KeyNIsTheScreenShownWhileTheProgramWaitedForIt) {
  VirtualMachine vm(DosConfig{});
  KeyScreens screens(vm);
  vm.type("ab");
  // The third read finds no key, so only "a" and "b" are counted here. The next run goes on with
  // the same screen and numbering: "c" is key 3, taken while row 1 shows "ab", and "q" is key 4.
  ASSERT_EQ(vm.run(echo).end, RunOutcome::End::KeysExhausted);
  // This reference is held over the second run, so keeping further screens must not move those
  // already kept.
  const Screen& first = screens.atKey(1);
  vm.type("cq");
  ASSERT_EQ(vm.run(echo).end, RunOutcome::End::Exited);

  EXPECT_EQ(screens.keysTaken(), 4u);
  EXPECT_EQ(firstRow(first), "") << "a screen handed out stays as more are kept";
  const std::vector<std::pair<size_t, std::string>> atKeys = {{1, ""}, {2, "a"}, {3, "ab"}, {4, "abc"}};
  for (const auto& [key, row] : atKeys) EXPECT_EQ(firstRow(screens.atKey(key)), row) << key;
  EXPECT_EQ(firstRow(screens.fromEnd(1)), "abc");
  EXPECT_EQ(firstRow(screens.fromEnd(4)), "");
  // Four keys were taken and both counts start at 1, so 0 and 5 lie just outside the range at
  // either end.
  for (const size_t key : {0u, 5u}) EXPECT_THROW(screens.atKey(key), std::out_of_range) << key;
  for (const size_t back : {0u, 5u}) EXPECT_THROW(screens.fromEnd(back), std::out_of_range) << back;
}

TEST(KeyScreens, WatchersAreToldInOrderAsEachKeyIsTakenBeforeTheProgramSeesIt) {
  VirtualMachine vm(DosConfig{});
  KeyScreens screens(vm);
  std::vector<std::string> told;
  screens.onKey([&](size_t key, const Screen& seen) {
    // Each entry joins the kept screen with the live one. They agree because the key is reported
    // before echo writes it: "2:a/a" is the taking of "b" with only "a" on the screen.
    told.push_back(std::to_string(key) + ":" + firstRow(seen) + "/" + firstRow(vm.screen()));
    EXPECT_EQ(&seen, &screens.atKey(key)) << "the kept screen itself";
  });
  screens.onKey([&](size_t key, const Screen&) { told.push_back("second " + std::to_string(key)); });
  vm.type("abq");
  vm.run(echo);
  EXPECT_EQ(told, (std::vector<std::string>{"1:/", "second 1", "2:a/a", "second 2", "3:ab/ab", "second 3"}));
}

TEST(KeyScreens, KeepingNoneCountsAndTellsButKeepsNothing) {
  VirtualMachine vm(DosConfig{});
  KeyScreens screens(vm, KeyScreens::Keeping::None);
  std::vector<std::string> seenRows;
  screens.onKey([&](size_t, const Screen& seen) { seenRows.push_back(firstRow(seen)); });
  vm.type("abq");
  vm.run(echo);
  EXPECT_EQ(seenRows, (std::vector<std::string>{"", "a", "ab"}));
  EXPECT_EQ(screens.keysTaken(), 3u);
  EXPECT_THROW(screens.atKey(1), std::out_of_range);
  EXPECT_THROW(screens.fromEnd(1), std::out_of_range);
}

TEST(KeyScreens, ClearCountsFromOneAgainAndKeepsTheWatchers) {
  VirtualMachine vm(DosConfig{});
  KeyScreens screens(vm);
  std::vector<size_t> keys;
  screens.onKey([&](size_t key, const Screen&) { keys.push_back(key); });
  vm.type("ab");
  vm.run(echo);
  // Clearing empties the record but not the machine's screen, so "c" becomes key 1 with "ab" still
  // showing.
  screens.clear();
  EXPECT_EQ(screens.keysTaken(), 0u);
  EXPECT_THROW(screens.atKey(1), std::out_of_range);
  vm.type("cq");
  vm.run(echo);
  EXPECT_EQ(keys, (std::vector<size_t>{1, 2, 1, 2}));
  EXPECT_EQ(firstRow(screens.atKey(1)), "ab");
  EXPECT_EQ(firstRow(screens.atKey(2)), "abc");
}

// Waits for a key whenever LPT1 will not open; says how many opens failed.
int printAfterFaults(Machine& m, const std::string&) {
  int failed = 0;
  while (!m.devices.open(Port::LPT1).stream) {
    ++failed;
    m.keyboard.read();
  }
  return failed;
}

TEST(KeyScreens, TheMachinesPrinterRecoveryStillFollowsEveryKey) {
  VirtualMachine vm(DosConfig{});
  KeyScreens screens(vm);
  int heard = 0;
  vm.keys().addKeyListener([&](KeyEvent) { ++heard; });
  // With neither a byte nor a line given, the fault holds at once: the first open fails, the space
  // clears it and the second open succeeds, which makes the exit code 1.
  vm.devices().setFault(Port::LPT1, PortFault{PrinterCondition::DeviceFault, std::nullopt, std::nullopt, true});
  vm.type(" ");
  const RunOutcome outcome = vm.run(printAfterFaults);
  EXPECT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(outcome.exitCode, 1) << "adding a listener leaves the machine's own: the key cleared the fault";
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(screens.keysTaken(), 1u);
}

TEST(KeyScreens, ARecorderGoneBeforeItsMachineLeavesTheKeysAlone) {
  VirtualMachine vm(DosConfig{});
  std::vector<size_t> keys;
  {
    // The inner block ends the recorder's life while the machine lives on. Taking "b" and "q"
    // afterwards must not reach the recorder or its watcher, so the list stays at the single key
    // from the first run.
    KeyScreens screens(vm);
    screens.onKey([&](size_t key, const Screen&) { keys.push_back(key); });
    vm.type("a");
    vm.run(echo);
  }
  vm.type("bq");
  EXPECT_EQ(vm.run(echo).end, RunOutcome::End::Exited);
  EXPECT_EQ(keys, std::vector<size_t>{1});
}

}  // namespace
}  // namespace platform
