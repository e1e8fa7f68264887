#pragma once
// The PC speaker. A tone lasts its duration before the call returns, as BASIC's SOUND does
// once the previous note has played.

namespace platform {

inline constexpr int TICK_MS = 55;  // one timer tick, the unit BASIC's SOUND counts in

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(int frequencyHz, int durationMs) = 0;
  // The console bell (character 7 written to the screen).
  virtual void bell() = 0;
};

}  // namespace platform
