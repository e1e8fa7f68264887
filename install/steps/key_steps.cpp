// Keys, waits and the tone.
#include <array>

#include "install/steps/step_table.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

constexpr int BEEP_MS = 300;

// Keys are read a byte at a time, as the PC's keyboard buffer gives them: a function or
// cursor key is a 0 first, which ends a wait that has an empty (0) key slot, and its scan
// code stays behind for the next read. Deliberate: a script's "press Enter" waits (13, 0,
// 0, 0) end on any function key as they did on the PC.
void stepWaitKey(InstallRun& run) {
  std::array<uint8_t, 4> keys{};
  for (auto& key : keys) key = run.reader.nextOperand();
  for (;;) {
    const auto typed =
        static_cast<uint8_t>(platform::upperAscii(static_cast<char>(run.machine.keyboard.readCharacter())));
    for (uint8_t key : keys) {
      if (typed == key) {
        run.state.lastKey = typed;
        return;
      }
    }
  }
}

// The delay is counted in 16-bit milliseconds, so more than 65 seconds wrap round (66 is
// 464 ms). Deliberate: a script's pause lasts as long as it did on the PC.
void stepWaitSeconds(InstallRun& run) {
  const auto milliseconds = static_cast<uint16_t>(run.reader.nextOperand() * 1000);
  run.machine.clock.delayMs(milliseconds);
}

void stepBeep(InstallRun& run) { run.machine.speaker.tone(run.reader.nextOperand() * 10, BEEP_MS); }

void stepSetYesKey(InstallRun& run) { run.state.yesKey = run.reader.nextOperand(); }

void stepSetNoKey(InstallRun& run) { run.state.noKey = run.reader.nextOperand(); }

constexpr StepRow ROWS[] = {
    {Opcode::WAIT_KEY, stepWaitKey},      {Opcode::WAIT_SECONDS, stepWaitSeconds}, {Opcode::BEEP, stepBeep},
    {Opcode::SET_YES_KEY, stepSetYesKey}, {Opcode::SET_NO_KEY, stepSetNoKey},
};

}  // namespace

std::span<const StepRow> keyAndSoundSteps() { return ROWS; }

}  // namespace install
