/*
 * Runs a program on a new pseudo-terminal and keeps what it writes both as raw bytes and as an
 * emulated screen. The constructor opens the terminal pair and starts the program with the slave
 * side as input and output and a pipe for its error text. Output is read in readOnce alone, which
 * the sending and waiting methods call, so the program's output reaches the screen just while one
 * of them runs. This process keeps the slave side open too, so the terminal's mode can still be
 * read after the program has ended.
 */
#include "platform/terminal/tests/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/host/child_process.h"

extern char** environ;

namespace platform {
namespace {

// A steady clock, so that setting the system's time cannot stretch or cut short a deadline.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Three layers, later ones winning: the caller's environment, the fixed settings for a test, then
// `extra`. A test can therefore replace even TERM.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // The terminal's size must come from the terminal, and the pattern's glyphs need UTF-8.
  environment.erase("LINES");
  environment.erase("COLUMNS");
  // tmux and screen set these; a program that found them would take itself to be running inside
  // one.
  for (const char* name : {"TMUX", "STY"}) environment.erase(name);
  environment["TERM"] = "xterm-256color";
  environment["LC_ALL"] = "C.UTF-8";
  for (const auto& [name, value] : extra) {
    // An empty value removes the variable, so {"TERM", ""} starts the program without any TERM.
    if (value.empty()) environment.erase(name);
    else environment[name] = value;
  }
  return environmentEntries(environment);
}

}  // namespace

termios PtyTerminal::defaultMode() {
  termios mode{};
  mode.c_iflag = ICRNL | IXON | IXANY | IUTF8;
  mode.c_oflag = OPOST | ONLCR;
  mode.c_cflag = CS8 | CREAD | HUPCL;
  mode.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
  // A control character is its key's ASCII code less 64: Ctrl-C is 67 - 64 = 3, Ctrl-Z is 90 - 64
  // = 26.
  mode.c_cc[VINTR] = 3;
  mode.c_cc[VQUIT] = 28;
  mode.c_cc[VERASE] = 8;  // ^H rather than the usual DEL
  mode.c_cc[VKILL] = 21;
  mode.c_cc[VEOF] = 4;
  mode.c_cc[VSTART] = 17;
  mode.c_cc[VSTOP] = 19;
  mode.c_cc[VSUSP] = 26;
  mode.c_cc[VWERASE] = 23;
  mode.c_cc[VLNEXT] = 22;
  mode.c_cc[VREPRINT] = 18;
  mode.c_cc[VMIN] = 1;
  // The speeds come after c_cflag is assigned, because on Linux they are stored in its bits as
  // well and the assignment would wipe them.
  cfsetispeed(&mode, B38400);
  cfsetospeed(&mode, B38400);
  return mode;
}

std::string PtyTerminal::describe(const termios& mode) {
  char text[64];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x", mode.c_iflag, mode.c_oflag, mode.c_cflag, mode.c_lflag);
  std::string result = text;
  for (cc_t c : mode.c_cc) {
    std::snprintf(text, sizeof text, ":%x", c);
    result += text;
  }
  return result;
}

// Compared field by field, since the struct's raw bytes can include padding. c_line is not
// compared.
bool PtyTerminal::sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

PtyTerminal::PtyTerminal(const std::string& program, PtyOptions options) : screen_(options.rows, options.columns) {
  termios mode = options.mode ? *options.mode : defaultMode();
  winsize size{static_cast<unsigned short>(options.rows), static_cast<unsigned short>(options.columns), 0, 0};
  char slaveName[128] = {};
  if (openpty(&master_, &slave_, slaveName, &mode, &size) != 0) throw std::runtime_error("openpty failed");
  // Both ends close on exec. The program gets the terminal by opening it by name, and must not
  // hold the master side of its own terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  errorRead_ = errorPipe[0];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The file actions run before the exec, so a relative program path is looked up from this
  // directory.
  if (!options.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  // Opened after setsid, the terminal becomes the program's controlling terminal.
  posix_spawn_file_actions_addopen(&actions, 0, slaveName, O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  // Error text stays out of the screen this way. The copy made by dup2 does not close on exec,
  // unlike the pipe's own descriptors.
  posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  // Blocked and ignored signals are inherited through exec. An empty mask and default handling for
  // all signals keep the test runner's own settings from changing how the program reacts.
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> entries = childEnvironment(options.environment);
  std::vector<char*> argv = nullTerminated(arguments);
  std::vector<char*> envp = nullTerminated(entries);
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int error = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The program must hold the last write end: while this one stayed open, the pipe would never
  // report its end.
  close(errorPipe[1]);
  if (error != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
}

PtyTerminal::~PtyTerminal() {
  // Without the check on pid_, kill(-1) would signal every process it may. A known status means
  // the program was already reaped, and its pid may belong to another process by now.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  for (int fd : {master_, slave_, errorRead_}) {
    if (fd >= 0) close(fd);
  }
}

// What the terminal's input does not take at once waits until the program has read some,
// and meanwhile its output is read: a program held up writing its output reads no more.
void PtyTerminal::send(std::string_view bytes) {
  // Non-blocking just for this call, so that a full input queue gives EAGAIN and a chance to read,
  // instead of a write that waits forever.
  const int flags = fcntl(master_, F_GETFL);
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  const int64_t deadline = nowMs() + 10000;
  size_t written = 0;
  while (written < bytes.size() && nowMs() < deadline) {
    const ssize_t count = write(master_, bytes.data() + written, bytes.size() - written);
    if (count > 0) written += static_cast<size_t>(count);
    else if (count < 0 && errno == EAGAIN) readOnce(10);
    else break;
  }
  fcntl(master_, F_SETFL, flags);
  if (written < bytes.size()) throw std::runtime_error("cannot write to the terminal");
}

void PtyTerminal::resize(int rows, int columns) {
  // The emulator changes first, so what the program draws in answer to SIGWINCH is fed to a screen
  // of the new size.
  screen_.resize(rows, columns);
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
}

// True just when terminal output arrived; error text is stored but does not count. At most one
// read is made from each source.
bool PtyTerminal::readOnce(int timeoutMs) {
  std::array<pollfd, 2> fds{pollfd{master_, POLLIN, 0}, pollfd{errorRead_, POLLIN, 0}};
  // With the pipe closed, poll is given the terminal alone.
  if (poll(fds.data(), errorRead_ >= 0 ? 2 : 1, timeoutMs) <= 0) return false;
  std::array<char, 65536> buffer{};
  bool got = false;
  if (fds[0].revents & POLLIN) {
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count > 0) {
      output_.append(buffer.data(), static_cast<size_t>(count));
      screen_.feed(std::string_view(buffer.data(), static_cast<size_t>(count)));
      got = true;
    }
  }
  if (errorRead_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
    const ssize_t count = read(errorRead_, buffer.data(), buffer.size());
    if (count > 0) {
      errors_.append(buffer.data(), static_cast<size_t>(count));
    } else {
      // End of file. A pipe left in the set after its hangup would make each later poll return at
      // once, and the waiting loops would spin.
      close(errorRead_);
      errorRead_ = -1;
    }
  }
  return got;
}

// The condition is tested before any reading, so one that already holds returns at once, even with
// a timeout of 0. Waiting in slices of at most 50 ms lets a condition that depends on something
// other than output be noticed too.
bool PtyTerminal::waitFor(const std::function<bool()>& condition, int timeoutMs) {
  const int64_t deadline = nowMs() + timeoutMs;
  while (!condition()) {
    const int64_t left = deadline - nowMs();
    if (left <= 0) return false;
    readOnce(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return true;
}

// Uses up the whole time even when nothing arrives; with 0 it reads nothing.
void PtyTerminal::drain(int ms) {
  const int64_t deadline = nowMs() + ms;
  for (int64_t left = ms; left > 0; left = deadline - nowMs()) readOnce(static_cast<int>(left));
}

// Returns the raw wait status, to be taken apart with WIFEXITED and its kin. Once known it is
// kept, so a second call returns it again.
std::optional<int> PtyTerminal::waitExit(int timeoutMs) {
  const int64_t deadline = nowMs() + timeoutMs;
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (nowMs() >= deadline) return std::nullopt;
    // Reading goes on here because a program blocked on a full terminal or pipe would never reach
    // its end.
    readOnce(10);
  }
  // The program's last output may still be queued after it has ended.
  while (readOnce(0)) {
  }
  return status_;
}

termios PtyTerminal::mode() const {
  termios mode{};
  // Asked of the slave side, which this process holds open, so it works after the program has
  // gone.
  tcgetattr(slave_, &mode);
  return mode;
}

std::string PtyTerminal::errorOutput() {
  while (errorRead_ >= 0 && readOnce(0)) {
  }
  return errors_;
}

}  // namespace platform
