/*
 * Keeps a list of sounds in the order asked for, stamped with virtual time.
 */
#include "platform/virtual/virtual_speaker.h"

#include <algorithm>

namespace platform {

void VirtualSpeaker::tone(int frequencyHz, int durationMs) {
  // Stamped before the clock moves: two 100 ms tones from time 0 are recorded at 0 and 100.
  sounds_.push_back(SoundEvent{SoundEvent::Kind::Tone, frequencyHz, durationMs, clock_.nowMs()});
  clock_.advanceMs(durationMs);
}

// A bell takes no virtual time.
void VirtualSpeaker::bell() { sounds_.push_back(SoundEvent{SoundEvent::Kind::Bell, 0, 0, clock_.nowMs()}); }

int VirtualSpeaker::countTones(int frequencyHz) const {
  return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [&](const SoundEvent& sound) {
    return sound.kind == SoundEvent::Kind::Tone && sound.frequencyHz == frequencyHz;
  }));
}

}  // namespace platform
