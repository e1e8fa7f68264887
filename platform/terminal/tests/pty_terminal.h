#pragma once
// A program run on a pseudo-terminal of its own, its output read back through libvterm as
// a real terminal emulator would show it. For tests and benchmarks of the terminal: no
// terminal of the caller's is needed or touched.

#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/tests/emulated_terminal.h"

namespace platform {

struct PtyOptions {
  std::vector<std::string> arguments;              // argv[1] onwards
  std::map<std::string, std::string> environment;  // on top of the caller's, TERM included
  std::string directory;                           // working directory; empty: the caller's
  int rows = 25;
  int columns = 80;
  // The terminal mode the program finds; cooked mode with a few unusual settings by default,
  // so that a restore that merely resets to sane values shows up.
  std::optional<termios> mode;
};

class PtyTerminal {
 public:
  PtyTerminal(const std::string& program, PtyOptions options);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  pid_t pid() const { return pid_; }
  // In one write, as far as the terminal's input takes it.
  void send(std::string_view bytes);
  void resize(int rows, int columns);
  // Bytes shown as if the terminal had got them from elsewhere (another program, a
  // terminal that rewraps its lines on a resize), behind the program's back.
  void scribble(std::string_view bytes) { screen_.feed(bytes); }

  // Reads the program's output until `condition` holds, for at most `timeoutMs`.
  bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);
  // Reads whatever output arrives within `ms`.
  void drain(int ms);
  // The wait status once the program ends (reading its output meanwhile), or nothing
  // after `timeoutMs`.
  std::optional<int> waitExit(int timeoutMs = 10000);

  const EmulatedTerminal& screen() const { return screen_; }
  EmulatedCell cell(int row, int column) const { return screen_.cell(row, column); }  // 1-based
  std::string rowText(int row) const { return screen_.rowText(row); }                 // UTF-8, trailing blanks kept
  bool rowStartsWith(int row, std::string_view text) const { return rowText(row).rfind(text, 0) == 0; }
  int cursorRow() const { return screen_.cursorRow(); }
  int cursorColumn() const { return screen_.cursorColumn(); }
  bool cursorVisible() const { return screen_.cursorVisible(); }
  int cursorShape() const { return screen_.cursorShape(); }
  int bells() const { return screen_.bells(); }

  // The terminal mode as the program left it, and all bytes it wrote, in order.
  termios mode() const;
  const std::string& output() const { return output_; }
  size_t outputSize() const { return output_.size(); }
  std::string errorOutput();

  static termios defaultMode();
  // The mode as `stty -g` would print it, for messages.
  static std::string describe(const termios& mode);
  static bool sameMode(const termios& a, const termios& b);

 private:
  bool readOnce(int timeoutMs);

  int master_ = -1;
  int slave_ = -1;
  int errorRead_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  EmulatedTerminal screen_;
  std::string output_;
  std::string errors_;
};

}  // namespace platform
