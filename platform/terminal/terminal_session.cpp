#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

// A capability without its padding ("$<5>"), which only ncurses' own output honours.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close) {
        p = close;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

InputEncoding encodingOf(const char* codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0) return InputEncoding::Utf8;
  if (std::strcmp(codeset, "ISO-8859-1") == 0) return InputEncoding::Latin1;
  return InputEncoding::Ascii;
}

FILE* duplicateStream(int fd, const char* mode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) throw std::runtime_error("cannot use the terminal");
  FILE* stream = fdopen(copy, mode);
  if (!stream) {
    close(copy);
    throw std::runtime_error("cannot use the terminal");
  }
  return stream;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, SignalRelay& relay)
    : inputFd_(inputFd), outputFd_(outputFd), relay_(relay) {
  if (!isatty(inputFd) || !isatty(outputFd) || tcgetattr(outputFd, &original_) != 0) {
    throw std::runtime_error("needs a terminal on standard input and output");
  }
  const char* codeset = nl_langinfo(CODESET);
  encoding_ = encodingOf(codeset);
  unicode_ = encoding_ == InputEncoding::Utf8;
  out_ = duplicateStream(outputFd, "w");
  in_ = duplicateStream(inputFd, "r");
  // The window size comes from the terminal itself, not from LINES and COLUMNS left in
  // the environment by a shell that has since been resized.
  use_env(TRUE);
  use_tioctl(TRUE);
  screen_ = newterm(nullptr, out_, in_);
  if (!screen_) {
    fclose(out_);
    fclose(in_);
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot work the terminal type \"") + (type ? type : "") + "\"");
  }
  set_term(screen_);
  active_ = true;
  enterRawMode();
  startColours();
  cursorShape_ = capability("Ss");
  cursorReset_ = capability("Se");
  bell_ = capability("bel");
  updateSize();
  relay_.armEmergencyRestore(outputFd_, original_, restoreBytes());
}

TerminalSession::~TerminalSession() { restore(); }

// No ISIG: Ctrl+C, Ctrl+\ and Ctrl+Z reach the program as keys. No IXON: Ctrl+S and
// Ctrl+Q too. Reads return what is there; the terminal only reads once poll says so.
void TerminalSession::enterRawMode() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  termios mode{};
  tcgetattr(outputFd_, &mode);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(outputFd_, TCSANOW, &mode);
  def_prog_mode();
}

// With 16 colours every PC combination has a pair of its own and pair 0 stays the
// terminal's default, which is all ncurses goes back to after each update. With 8, pair 0
// is declared 7 on 0, the PC's own default: with 64 pairs it is the one combination that
// gets no pair of its own.
void TerminalSession::startColours() {
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS > highestPair(ColourDepth::Sixteen)) {
    depth_ = ColourDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS > highestPair(ColourDepth::Eight)) {
    depth_ = ColourDepth::Eight;
  } else {
    return;
  }
  if (depth_ == ColourDepth::Eight) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  } else {
    use_default_colors();
  }
  const int foregrounds = depth_ == ColourDepth::Sixteen ? 16 : 8;
  for (int back = 0; back < 8; ++back) {
    for (int fore = 0; fore < foregrounds; ++fore) {
      const uint8_t attribute = static_cast<uint8_t>((back << 4) | fore);
      // PC numbers in, so the pair numbering stays in one place.
      const TerminalLook look = lookFor(attribute, depth_, false);
      if (look.pair != 0) init_pair(look.pair, look.foreground, look.background);
    }
  }
}

std::string TerminalSession::restoreBytes() const {
  return cursorReset_ + capability("sgr0") + capability("cnorm") + capability("rmcup");
}

void TerminalSession::writeRaw(const std::string& bytes) const {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(outputFd_, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return;
    written += static_cast<size_t>(count);
  }
}

void TerminalSession::restore() {
  if (!screen_) return;
  relay_.disarmEmergencyRestore();
  if (active_) {
    writeRaw(cursorReset_);
    endwin();
  }
  delscreen(screen_);
  screen_ = nullptr;
  fclose(out_);
  fclose(in_);
  tcsetattr(outputFd_, TCSADRAIN, &original_);
  active_ = false;
}

void TerminalSession::handOver() {
  if (!active_) return;
  relay_.disarmEmergencyRestore();
  writeRaw(cursorReset_);
  endwin();
  tcsetattr(outputFd_, TCSADRAIN, &original_);
  active_ = false;
}

void TerminalSession::takeBack() {
  if (active_ || !screen_) return;
  // The child may have left the terminal in any mode; ours is set again whole.
  reset_prog_mode();
  active_ = true;
  updateSize();
  relay_.armEmergencyRestore(outputFd_, original_, restoreBytes());
}

void TerminalSession::updateSize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
  }
  rows_ = LINES;
  columns_ = COLS;
}

void TerminalSession::setCursorShape(int code) {
  if (cursorShape_.empty() || !active_) return;
  writeRaw(tiparm(cursorShape_.c_str(), code));
}

void TerminalSession::bell() {
  if (active_) writeRaw(bell_.empty() ? std::string("\a") : bell_);
}

}  // namespace platform
