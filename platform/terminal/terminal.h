#pragma once
// The host terminal as one program's run sees it: the session, the signals, the renderer,
// and the waits. Every wait (an empty key poll, a delay, a tone, a printer that is slow to
// answer) brings the terminal up to date first and sleeps in poll(), so a program that
// waits costs no CPU to speak of; a signal from outside ends the run from inside such a
// wait or from long work that attends to it. During long work a change reaches the terminal
// within FLUSH_INTERVAL_MS as long as the work changes the screen, calls DOS or attends.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/host_wait.h"
#include "platform/screen.h"
#include "platform/terminal/key_decoder.h"

namespace platform {

class SignalRelay;
class TerminalSession;
class Renderer;

class Terminal : public ScreenObserver, public WaitWatch {
 public:
  // Flushes during long work that does not wait come at most this often.
  static constexpr int64_t FLUSH_INTERVAL_MS = 30;

  Terminal(const Screen& screen, bool monochromeAdapter, int inputFd, int outputFd);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over the terminal. Until then, and after restore(), the other calls do nothing
  // to it (so everything that can fail at start fails before the screen is touched).
  void start();
  // Puts the terminal back as it was found; with `keepScreen` the program's last screen
  // stays in view above what comes next (Renderer::screenLeftBehind). Safe to call more
  // than once.
  void restore(bool keepScreen = false);

  void screenChanged() override;
  // Acts on pending signals and brings the terminal up to date with the model.
  void flush();
  // Brings the terminal up to date when a change has waited FLUSH_INTERVAL_MS since the
  // last update. Signals are left for the next flush or wait, so this never throws: it
  // runs inside DOS calls, some of which come from destructors.
  void drawIfDue();
  // For long work between its waits (every DOS read and write, every step of a script): acts
  // on pending signals, so a request to end throws here, then draws if a change is due.
  void attend();

  // The signals, for host waits to watch.
  int descriptor() const override;
  void readable() override { flush(); }

  // Flushes, then sleeps until input is there and returns what the terminal has sent, or
  // until `deadlineMs` on the monotonic clock has come (empty; never when no deadline is
  // given, but empty too when a signal cut the read short).
  std::string waitForInput(std::optional<int64_t> deadlineMs);
  // Flushes, then sleeps until `deadlineMs`; keys typed meanwhile stay queued.
  void sleepUntil(int64_t deadlineMs);
  InputEncoding inputEncoding() const;
  // Whether the terminal is too small for the PC's screen and shows the notice instead.
  bool tooSmall() const;

  void bell();
  // Around a child program: it gets the terminal as it was found, and the screen is
  // repainted whole afterwards.
  void handOver();
  void takeBack();

  static int64_t monotonicMs();

 private:
  void handleSignals();
  static int64_t flushClockMs();
  bool due() const;
  // Brings the terminal up to date in one write.
  void draw();
  // Polls the signal pipe and, when `withInput`, the input; -1 timeout waits for ever.
  bool pollOnce(bool withInput, int timeoutMs);
  // What the terminal has sent, once a poll has found it there.
  std::string readInput();

  const Screen& screen_;
  bool monochromeAdapter_;
  int inputFd_;
  int outputFd_;
  std::unique_ptr<SignalRelay> relay_;
  std::unique_ptr<TerminalSession> session_;
  std::unique_ptr<Renderer> renderer_;
  bool dirty_ = true;
  int64_t lastFlushMs_ = 0;  // on flushClockMs()
};

}  // namespace platform
