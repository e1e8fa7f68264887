#include "platform/terminal/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/terminal/renderer.h"
#include "platform/terminal/signal_relay.h"
#include "platform/terminal/terminal_session.h"

namespace platform {
namespace {

int64_t msOn(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

Terminal::Terminal(const Screen& screen, bool monochromeAdapter, int inputFd, int outputFd)
    : screen_(screen), monochromeAdapter_(monochromeAdapter), inputFd_(inputFd), outputFd_(outputFd) {}

Terminal::~Terminal() { restore(); }

void Terminal::start() {
  relay_ = std::make_unique<SignalRelay>();
  session_ = std::make_unique<TerminalSession>(inputFd_, outputFd_, *relay_);
  renderer_ = std::make_unique<Renderer>(screen_, session_->capabilities(), session_->colourDepth(),
                                         session_->unicode(), monochromeAdapter_);
  // Nothing is drawn yet: the program's first screen comes at its first wait, or once long
  // work has gone on for a flush interval, and a blank one before it would be sent for
  // nothing.
  dirty_ = true;
  lastFlushMs_ = flushClockMs();
}

void Terminal::restore(bool keepScreen) {
  if (keepScreen && session_ && session_->active()) {
    // Whatever the program drew last reaches the terminal before it is left; signals
    // that came meanwhile no longer matter.
    if (dirty_) draw();
    session_->restore(renderer_->screenLeftBehind(session_->oneScreen()));
  }
  renderer_.reset();
  session_.reset();
  relay_.reset();
}

int64_t Terminal::monotonicMs() { return msOn(CLOCK_MONOTONIC); }

// Asked at every change of the screen and every DOS call: the coarse clock, which moves
// a few times within a flush interval, costs a fraction of the fine one.
int64_t Terminal::flushClockMs() { return msOn(CLOCK_MONOTONIC_COARSE); }

bool Terminal::due() const { return session_ && dirty_ && flushClockMs() - lastFlushMs_ >= FLUSH_INTERVAL_MS; }

void Terminal::screenChanged() {
  dirty_ = true;
  if (due()) flush();
}

void Terminal::drawIfDue() {
  if (!due()) return;
  draw();
  lastFlushMs_ = flushClockMs();
}

void Terminal::attend() {
  if (!session_) return;
  handleSignals();
  drawIfDue();
}

int Terminal::descriptor() const { return session_ ? relay_->descriptor() : -1; }

void Terminal::handleSignals() {
  const PendingSignals pending = relay_->take();
  if (pending.continued && session_->active()) {
    // Stopped from outside, the terminal went back to the shell; take it over afresh.
    session_->handOver();
    session_->takeBack();
    renderer_->invalidate();
    dirty_ = true;
  }
  if (pending.resized) {
    session_->updateSize();
    renderer_->invalidate();
    dirty_ = true;
  }
  if (pending.terminate != 0) throw TerminationRequest{pending.terminate};
}

void Terminal::flush() {
  if (!session_) return;
  handleSignals();
  if (dirty_) draw();
  lastFlushMs_ = flushClockMs();
}

bool Terminal::pollOnce(bool withInput, int timeoutMs) {
  std::array<pollfd, 2> fds{pollfd{relay_->descriptor(), POLLIN, 0}, pollfd{inputFd_, POLLIN, 0}};
  const int count = poll(fds.data(), withInput ? 2 : 1, timeoutMs);
  return count > 0 && withInput && fds[1].revents != 0;
}

std::string Terminal::waitForInput(std::optional<int64_t> deadlineMs) {
  if (!session_) return {};
  flush();
  while (true) {
    const int64_t left = deadlineMs ? std::max<int64_t>(0, *deadlineMs - monotonicMs()) : -1;
    if (pollOnce(true, static_cast<int>(left))) return readInput();
    flush();
    if (deadlineMs && monotonicMs() >= *deadlineMs) return {};
  }
}

void Terminal::sleepUntil(int64_t deadlineMs) {
  flush();
  if (!session_) return;
  for (int64_t now = monotonicMs(); now < deadlineMs; now = monotonicMs()) {
    pollOnce(false, static_cast<int>(deadlineMs - now));
    flush();
  }
}

std::string Terminal::readInput() {
  std::array<char, 4096> buffer{};
  const ssize_t count = read(inputFd_, buffer.data(), buffer.size());
  if (count > 0) return std::string(buffer.data(), static_cast<size_t>(count));
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return {};
  // The terminal is gone (end of file, or EIO after a hang-up): nobody is left to type.
  throw TerminationRequest{SIGHUP};
}

InputEncoding Terminal::inputEncoding() const { return session_ ? session_->inputEncoding() : InputEncoding::Utf8; }

bool Terminal::tooSmall() const { return session_ && !holdsScreen(session_->rows(), session_->columns()); }

void Terminal::bell() {
  if (!session_) return;
  flush();
  session_->bell();
}

void Terminal::handOver() {
  if (!session_) return;
  flush();
  session_->handOver();
}

// Runs as the child's hooks unwind, so it must not throw: signals that came meanwhile are
// acted on at the next wait.
void Terminal::takeBack() {
  if (!session_) return;
  session_->takeBack();
  renderer_->invalidate();
  draw();
  lastFlushMs_ = flushClockMs();
}

// Lent to a child, the terminal is not drawn on: the renderer would take for shown what
// never reached it.
void Terminal::draw() {
  if (!session_->active()) return;
  session_->write(renderer_->draw(session_->rows(), session_->columns()));
  dirty_ = false;
}

}  // namespace platform
