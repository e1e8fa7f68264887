#pragma once
// The host terminal under ncurses: raw mode with no signal keys (Ctrl+C is a key, as
// Ctrl-Break was on the PC), the alternate screen, colours, and the way back to the mode
// the terminal was found in, on every path out.

#include <termios.h>

#include <cstdio>
#include <string>

#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/signal_relay.h"

struct screen;

namespace platform {

class TerminalSession {
 public:
  // Both descriptors must be the terminal. Throws std::runtime_error when they are not or
  // ncurses cannot start on it.
  TerminalSession(int inputFd, int outputFd, SignalRelay& relay);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Back to the mode the terminal was found in; nothing more is drawn afterwards.
  void restore();
  // Lends the terminal to a child program in the mode it was found in, and takes it back.
  void handOver();
  void takeBack();
  bool active() const { return active_; }

  // Reads the window size again (after SIGWINCH).
  void updateSize();
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  ColourDepth colourDepth() const { return depth_; }
  bool unicode() const { return unicode_; }
  InputEncoding inputEncoding() const { return encoding_; }
  bool canShapeCursor() const { return !cursorShape_.empty(); }

  // Sequences outside ncurses go straight to the terminal, after ncurses has written out
  // what it holds.
  void setCursorShape(int code);
  void bell();
  int inputFd() const { return inputFd_; }

 private:
  void startColours();
  void enterRawMode();
  std::string restoreBytes() const;
  void writeRaw(const std::string& bytes) const;

  int inputFd_;
  int outputFd_;
  SignalRelay& relay_;
  termios original_{};
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  ::screen* screen_ = nullptr;
  bool active_ = false;
  int rows_ = 0;
  int columns_ = 0;
  ColourDepth depth_ = ColourDepth::None;
  bool unicode_ = false;
  InputEncoding encoding_ = InputEncoding::Ascii;
  std::string cursorShape_;  // DECSCUSR with %p1 for the shape, when the terminal has it
  std::string cursorReset_;
  std::string bell_;
};

}  // namespace platform
