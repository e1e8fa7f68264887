#pragma once
// The PC speaker as the terminal bell. A tone that sounds takes its time, so timing stays
// as on the PC; with the sound off a tone takes none, since nobody waits to hear it.

#include <cstdint>

#include "platform/speaker.h"
#include "platform/terminal/terminal.h"

namespace platform {

class TerminalSpeaker : public Speaker {
 public:
  // Tones that follow each other with less than this between them are one sound, rung
  // once: the alert tone is two notes, and a bell for each would be two alerts.
  static constexpr int64_t TONE_GAP_MS = 100;

  // `sound` false (DOS_SOUND=off) silences tones and bells alike.
  TerminalSpeaker(Terminal& terminal, bool sound) : terminal_(terminal), sound_(sound) {}

  void tone(int frequencyHz, int durationMs) override;
  void bell() override;

 private:
  Terminal& terminal_;
  bool sound_;
  int64_t lastToneEndMs_ = -TONE_GAP_MS - 1;
};

}  // namespace platform
