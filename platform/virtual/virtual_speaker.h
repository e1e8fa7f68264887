#pragma once
// A speaker that records what it was asked to sound; tones take their time on the clock.

#include <vector>

#include "platform/speaker.h"
#include "platform/virtual/virtual_clock.h"

namespace platform {

struct SoundEvent {
  enum class Kind { Tone, Bell };
  Kind kind = Kind::Tone;
  int frequencyHz = 0;
  int durationMs = 0;
  int64_t atMs = 0;  // virtual time the sound started
  friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

class VirtualSpeaker : public Speaker {
 public:
  explicit VirtualSpeaker(VirtualClock& clock) : clock_(clock) {}
  void tone(int frequencyHz, int durationMs) override;
  void bell() override;

  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  // Tones of one frequency sounded so far (205 Hz counts the alert tones).
  int countTones(int frequencyHz) const;
  void clear() { sounds_.clear(); }

 private:
  VirtualClock& clock_;
  std::vector<SoundEvent> sounds_;
};

}  // namespace platform
