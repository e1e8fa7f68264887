#pragma once
// The host terminal for one run: raw mode with no signal keys (Ctrl+C is a key, as
// Ctrl-Break was on the PC), the alternate screen, bracketed paste where the terminal offers
// it, what its terminfo entry can do, and the way back to the mode the terminal was found
// in, on every path out.

#include <termios.h>

#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/signal_relay.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_colours.h"

namespace platform {

class TerminalSession {
 public:
  // Both descriptors must be the terminal, and TERM a type that can address its cursor.
  // Throws StartupError otherwise, before anything is sent to it.
  TerminalSession(int inputFd, int outputFd, SignalRelay& relay);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Back to the mode the terminal was found in. Without `leftBehind` the program's screen
  // goes: the terminal's own screen comes back, or a terminal with one screen is cleared,
  // with the cursor at its top. With it the screen stays, and `leftBehind` is sent once
  // the terminal is on its own screen again. Nothing more is sent after that.
  void restore(const std::optional<std::string>& leftBehind = std::nullopt);
  // Whether the terminal has no alternate screen, so the program drew on its own.
  bool oneScreen() const { return capabilities_.rmcup.empty(); }
  // Lends the terminal to a child program in the mode it was found in, and takes it back.
  void handOver();
  void takeBack();
  bool active() const { return active_; }

  // Reads the window size again (after SIGWINCH).
  void updateSize();
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  const TerminalCapabilities& capabilities() const { return capabilities_; }
  ColourDepth colourDepth() const { return depth_; }
  bool unicode() const { return unicode_; }
  InputEncoding inputEncoding() const { return encoding_; }

  // Sends `bytes` in one write; nothing while the terminal is lent or given back.
  void write(const std::string& bytes) const;
  void bell() const;

 private:
  void enterRawMode();
  // Whether the program's screen goes with it, on a terminal with one screen only.
  enum class Leaving { Kept, Cleared };
  // What puts the terminal back: pastes as plain input, plain attributes, the cursor as it
  // was, the normal screen.
  std::string leavingBytes(Leaving leaving) const;
  void writeRaw(const std::string& bytes) const;
  void armEmergencyRestore();

  int outputFd_;
  SignalRelay& relay_;
  termios original_{};
  termios raw_{};
  TerminalCapabilities capabilities_;
  bool active_ = false;
  bool restored_ = false;
  int rows_ = 0;
  int columns_ = 0;
  ColourDepth depth_ = ColourDepth::None;
  bool unicode_ = false;
  InputEncoding encoding_ = InputEncoding::Ascii;
};

}  // namespace platform
