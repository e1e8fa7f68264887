#pragma once
// Signals as events the terminal handles in its own time (and SIGXFSZ ignored, so that a
// host file-size limit is a full disk, not a sudden death). The handlers only write the
// signal's number into a pipe (the self-pipe), which the terminal watches beside its
// input. Two cases cannot wait: a crash, and a second request to stop while the first
// has not been acted on; for those the handler itself puts the terminal back, with
// async-signal-safe calls only, before the process dies.

#include <termios.h>

#include <memory>
#include <string_view>

namespace platform {

// A signal from outside asks the program to end; thrown from the terminal's waits and
// flushes, caught by terminalMain. Deliberately not a std::exception, so that a program's
// own handlers for failures do not swallow it.
struct TerminationRequest {
  int signal = 0;
};

struct PendingSignals {
  bool resized = false;    // SIGWINCH
  bool continued = false;  // SIGCONT: the terminal may have been used by others meanwhile
  int terminate = 0;       // SIGINT, SIGTERM, SIGHUP or SIGQUIT; 0 for none
};

class SignalRelay {
 public:
  // Installs the handlers. Only one relay may exist at a time: handlers are per process.
  SignalRelay();
  ~SignalRelay();
  SignalRelay(const SignalRelay&) = delete;
  SignalRelay& operator=(const SignalRelay&) = delete;

  // The pipe's read end: readable when a signal is waiting to be taken.
  int descriptor() const;
  PendingSignals take();

  // What the handlers write to `terminalFd` (leave the alternate screen, show the cursor,
  // plain attributes) and the terminal mode they set when the process must die at once.
  void armEmergencyRestore(int terminalFd, const termios& mode, std::string_view bytes);
  void disarmEmergencyRestore();
  // While a child program has the terminal, Ctrl-C and Ctrl-\ typed there are the child's
  // (the terminal makes them signals to the parent too) and do not end the program.
  void setTerminalLent(bool lent);

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
};

}  // namespace platform
