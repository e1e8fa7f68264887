#include "platform/terminal/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace platform {

constexpr size_t EMERGENCY_BYTES = 256;
constexpr size_t ALTERNATE_STACK_BYTES = 64 * 1024;

constexpr std::array TERMINATING_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
constexpr std::array EVENT_SIGNALS = {SIGWINCH, SIGCONT};
// A file grown past the host's size limit would end the program on the spot, with the
// terminal as it was; ignored, the write comes back short and is told as a full disk.
constexpr std::array IGNORED_SIGNALS = {SIGXFSZ};

// Everything a handler touches: plain data, written by the terminal only while the
// restore is disarmed.
struct SignalRelay::Shared {
  int pipeRead = -1;
  int pipeWrite = -1;
  volatile sig_atomic_t terminations = 0;
  volatile sig_atomic_t noted = 0;  // a signal has been written to the pipe since the last take
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t lent = 0;  // a child program has the terminal
  int terminalFd = -1;
  termios mode{};
  std::array<char, EMERGENCY_BYTES> bytes{};
  size_t length = 0;
  std::unique_ptr<char[]> alternateStack;  // ALTERNATE_STACK_BYTES once in use
  stack_t previousStack{};
  std::vector<std::pair<int, struct sigaction>> previousActions;
};

namespace {

// The one piece of process-wide state: a signal handler has no other way to find the
// relay. It is set while a relay exists and cleared before the relay goes.
std::atomic<SignalRelay::Shared*> activeRelay{nullptr};

void emergencyRestore(SignalRelay::Shared& shared) {
  if (!shared.armed) return;
  shared.armed = 0;
  size_t written = 0;
  while (written < shared.length) {
    const ssize_t count = write(shared.terminalFd, shared.bytes.data() + written, shared.length - written);
    if (count <= 0) break;
    written += static_cast<size_t>(count);
  }
  tcsetattr(shared.terminalFd, TCSANOW, &shared.mode);
}

void notify(SignalRelay::Shared& shared, int signal) {
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t ignored = write(shared.pipeWrite, &byte, 1);
  shared.noted = 1;
}

// Typed at the terminal while a child has it, in the mode it was found in, where Ctrl-C and
// Ctrl-\ interrupt everyone in the foreground: for the child alone, as system() leaves them.
// The same signals sent by a process are requests to end like any other.
bool typedForChild(const SignalRelay::Shared* shared, int signal, const siginfo_t* info) {
  return shared && shared->lent && (signal == SIGINT || signal == SIGQUIT) && info && info->si_code == SI_KERNEL;
}

void onTerminate(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  SignalRelay::Shared* shared = activeRelay.load();
  if (typedForChild(shared, signal, info)) return;
  const sig_atomic_t earlier = shared ? shared->terminations : 1;
  if (shared) shared->terminations = earlier + 1;
  if (earlier == 0) {
    notify(*shared, signal);
  } else {
    // Asked twice, or with no relay: the program is not getting round to it, so it ends now.
    if (shared) emergencyRestore(*shared);
    std::signal(signal, SIG_DFL);
    raise(signal);
  }
  errno = savedErrno;
}

// The handler was reset to the default on entry; raising again kills the process once
// this handler returns (and a fault would recur anyway).
void onCrash(int signal) {
  if (SignalRelay::Shared* shared = activeRelay.load()) emergencyRestore(*shared);
  raise(signal);
}

void onEvent(int signal) {
  const int savedErrno = errno;
  if (SignalRelay::Shared* shared = activeRelay.load()) notify(*shared, signal);
  errno = savedErrno;
}

// SIGTSTP can only come from outside (typed Ctrl+Z is a key): hand the terminal back to
// the shell before stopping, and redraw once continued.
void onStop(int) {
  const int savedErrno = errno;
  SignalRelay::Shared* shared = activeRelay.load();
  if (shared && shared->armed) {
    emergencyRestore(*shared);
    shared->armed = 1;
  }
  kill(getpid(), SIGSTOP);
  errno = savedErrno;
}

void install(SignalRelay::Shared& shared, int signal, struct sigaction action) {
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  if (sigaction(signal, &action, &previous) != 0) throw std::system_error(errno, std::generic_category(), "sigaction");
  shared.previousActions.emplace_back(signal, previous);
}

void install(SignalRelay::Shared& shared, int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  install(shared, signal, action);
}

void install(SignalRelay::Shared& shared, int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = flags | SA_SIGINFO;
  install(shared, signal, action);
}

void makePipe(SignalRelay::Shared& shared) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  shared.pipeRead = fds[0];
  shared.pipeWrite = fds[1];
}

void useAlternateStack(SignalRelay::Shared& shared) {
  // A stack overflow must still reach the crash handler. The stack is left uncleared: only
  // a crash touches it, and clearing it cost every start a page fault for each 4 KB.
  shared.alternateStack.reset(new char[ALTERNATE_STACK_BYTES]);
  stack_t stack{};
  stack.ss_sp = shared.alternateStack.get();
  stack.ss_size = ALTERNATE_STACK_BYTES;
  sigaltstack(&stack, &shared.previousStack);
}

void uninstall(SignalRelay::Shared& shared) {
  for (auto it = shared.previousActions.rbegin(); it != shared.previousActions.rend(); ++it) {
    sigaction(it->first, &it->second, nullptr);
  }
  shared.previousActions.clear();
  if (shared.alternateStack) {
    sigaltstack(&shared.previousStack, nullptr);
    shared.alternateStack.reset();
  }
  activeRelay.store(nullptr);
  if (shared.pipeRead >= 0) close(shared.pipeRead);
  if (shared.pipeWrite >= 0) close(shared.pipeWrite);
  shared.pipeRead = shared.pipeWrite = -1;
}

}  // namespace

SignalRelay::SignalRelay() : shared_(std::make_unique<Shared>()) {
  SignalRelay::Shared* none = nullptr;
  if (!activeRelay.compare_exchange_strong(none, shared_.get())) {
    throw std::logic_error("a signal relay exists already");
  }
  try {
    makePipe(*shared_);
    useAlternateStack(*shared_);
    for (int signal : TERMINATING_SIGNALS) install(*shared_, signal, onTerminate, SA_RESTART);
    for (int signal : CRASH_SIGNALS) install(*shared_, signal, onCrash, SA_RESETHAND | SA_ONSTACK);
    for (int signal : EVENT_SIGNALS) install(*shared_, signal, onEvent, SA_RESTART);
    for (int signal : IGNORED_SIGNALS) install(*shared_, signal, SIG_IGN, 0);
    install(*shared_, SIGTSTP, onStop, SA_RESTART);
  } catch (...) {
    uninstall(*shared_);
    throw;
  }
}

SignalRelay::~SignalRelay() { uninstall(*shared_); }

int SignalRelay::descriptor() const { return shared_->pipeRead; }

// Taken at every flush: the pipe is read only when a handler has written to it.
PendingSignals SignalRelay::take() {
  PendingSignals pending;
  if (!shared_->noted) return pending;
  shared_->noted = 0;
  std::array<unsigned char, 64> buffer{};
  ssize_t count = 0;
  while ((count = read(shared_->pipeRead, buffer.data(), buffer.size())) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      const int signal = buffer[i];
      if (signal == SIGWINCH) pending.resized = true;
      else if (signal == SIGCONT) pending.continued = true;
      else pending.terminate = signal;
    }
  }
  return pending;
}

void SignalRelay::armEmergencyRestore(int terminalFd, const termios& mode, std::string_view bytes) {
  shared_->armed = 0;
  shared_->terminalFd = terminalFd;
  shared_->mode = mode;
  shared_->length = std::min(bytes.size(), shared_->bytes.size());
  std::memcpy(shared_->bytes.data(), bytes.data(), shared_->length);
  shared_->armed = 1;
}

void SignalRelay::disarmEmergencyRestore() { shared_->armed = 0; }

void SignalRelay::setTerminalLent(bool lent) { shared_->lent = lent ? 1 : 0; }

}  // namespace platform
