/*
 * Rings the terminal bell for a tone, then sleeps out its length, remembering the end so that a
 * close follower rings no second bell.
 */
#include "platform/terminal/terminal_speaker.h"

#include <algorithm>

namespace platform {

void TerminalSpeaker::tone(int, int durationMs) {
  if (!sound_) return;
  const int64_t now = Terminal::monotonicMs();
  if (now > lastToneEndMs_ + TONE_GAP_MS) terminal_.bell();
  const int64_t end = now + std::max(0, durationMs);
  lastToneEndMs_ = end;
  terminal_.sleepUntil(end);
}

void TerminalSpeaker::bell() {
  if (sound_) terminal_.bell();
}

}  // namespace platform
