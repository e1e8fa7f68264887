#include "platform/terminal/terminal_session.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/startup_error.h"
#include "platform/terminal/attribute_state.h"

namespace platform {
namespace {

InputEncoding encodingOf(const char* codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0) return InputEncoding::Utf8;
  if (std::strcmp(codeset, "ISO-8859-1") == 0) return InputEncoding::Latin1;
  return InputEncoding::Ascii;
}

// Without an address for the cursor there is no keeping a screen up to date.
TerminalCapabilities capabilitiesOfTerm() {
  const char* term = std::getenv("TERM");
  const std::string type = term ? term : "";
  if (type.empty()) throw StartupError("TERM is not set: it names the type of terminal (xterm, linux, ...)");
  const std::optional<TerminalCapabilities> capabilities = readCapabilities(type);
  if (!capabilities || capabilities->cup.empty()) {
    throw StartupError("cannot work the terminal type \"" + type + "\"");
  }
  return *capabilities;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, SignalRelay& relay) : outputFd_(outputFd), relay_(relay) {
  if (!isatty(inputFd) || !isatty(outputFd) || tcgetattr(outputFd, &original_) != 0) {
    throw StartupError("needs a terminal on standard input and output");
  }
  encoding_ = encodingOf(nl_langinfo(CODESET));
  unicode_ = encoding_ == InputEncoding::Utf8;
  capabilities_ = capabilitiesOfTerm();
  depth_ = colourDepthOf(capabilities_);
  enterRawMode();
  active_ = true;
  writeRaw(capabilities_.smcup + capabilities_.BE);
  updateSize();
}

TerminalSession::~TerminalSession() { restore(); }

// No ISIG: Ctrl+C, Ctrl+\ and Ctrl+Z reach the program as keys. No IXON: Ctrl+S and
// Ctrl+Q too. No output processing: a line feed moves the cursor down and nothing else.
void TerminalSession::enterRawMode() {
  raw_ = original_;
  raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
  raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  tcsetattr(outputFd_, TCSADRAIN, &raw_);
}

// Without a screen of its own to leave, the program's screen is the terminal's. Lent to a
// child, or with the screen kept, the cursor goes to the bottom row, where what comes next
// carries on below it; at the end it is cleared, as the programs' own exit clears the PC's
// screen, so that the shell starts at its top as it does where the alternate screen goes.
std::string TerminalSession::leavingBytes(Leaving leaving) const {
  std::string bytes = capabilities_.BD + capabilities_.Se + capabilities_.sgr0 + capabilities_.cnorm;
  if (oneScreen() && leaving == Leaving::Cleared) {
    bytes += capabilities_.clear.empty() ? parameterised(capabilities_.cup, 0, 0) : capabilities_.clear;
  } else if (oneScreen() && rows_ > 0) {
    bytes += parameterised(capabilities_.cup, rows_ - 1, 0);
  }
  return bytes + capabilities_.rmcup;
}

void TerminalSession::writeRaw(const std::string& bytes) const {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(outputFd_, bytes.data() + written, bytes.size() - written);
    // A signal that came before anything was written is no reason to drop the rest.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    written += static_cast<size_t>(count);
  }
}

void TerminalSession::armEmergencyRestore() {
  relay_.armEmergencyRestore(outputFd_, original_, leavingBytes(Leaving::Cleared));
}

void TerminalSession::restore(const std::optional<std::string>& leftBehind) {
  if (restored_) return;
  restored_ = true;
  relay_.disarmEmergencyRestore();
  if (active_) writeRaw(leftBehind ? leavingBytes(Leaving::Kept) + *leftBehind : leavingBytes(Leaving::Cleared));
  active_ = false;
  tcsetattr(outputFd_, TCSADRAIN, &original_);
}

void TerminalSession::handOver() {
  if (!active_) return;
  relay_.disarmEmergencyRestore();
  writeRaw(leavingBytes(Leaving::Kept));
  tcsetattr(outputFd_, TCSADRAIN, &original_);
  active_ = false;
  relay_.setTerminalLent(true);
}

void TerminalSession::takeBack() {
  if (active_ || restored_) return;
  relay_.setTerminalLent(false);
  // The child may have left the terminal in any mode; ours is set again whole.
  tcsetattr(outputFd_, TCSADRAIN, &raw_);
  active_ = true;
  writeRaw(capabilities_.smcup + capabilities_.BE);
  updateSize();
}

// The window size comes from the terminal itself, not from LINES and COLUMNS left in the
// environment by a shell that has since been resized; the entry's size is the last resort.
void TerminalSession::updateSize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else if (rows_ == 0) {
    rows_ = capabilities_.entryRows;
    columns_ = capabilities_.entryColumns;
  }
  if (active_) armEmergencyRestore();
}

void TerminalSession::write(const std::string& bytes) const {
  if (active_) writeRaw(bytes);
}

void TerminalSession::bell() const {
  if (active_) writeRaw(capabilities_.bel.empty() ? std::string("\a") : capabilities_.bel);
}

}  // namespace platform
