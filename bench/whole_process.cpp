/*
 * Spawns a command as a child process and measures it from spawn to exit: elapsed milliseconds,
 * peak memory and exit status. A run flattens the environment, opens a pseudo-terminal if one is
 * wanted, spawns with file actions that redirect the streams, then waits while emptying the
 * terminal. That wait also reaps the child and collects its resource usage. On top of it sit a
 * variant that ends the benchmark on a nonzero status and a row that pairs a command with `true`;
 * the PATH lookup stands apart and starts nothing.
 */
#include "bench/whole_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "bench/pairs.h"
#include "bench/results.h"
#include "platform/terminal/tests/pty_terminal.h"

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Later writes win: inherited entries, then the terminal's changes, then the command's own, so a
// command can still set TERM or LINES itself. Splitting at the first equals sign turns A=b=c into
// name A and value b=c; an entry without one is dropped.
std::vector<std::string> environmentOf(const Command& command) {
  std::map<std::string, std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) entries[text.substr(0, equals)] = text.substr(equals + 1);
  }
  if (command.onTerminal) {
    // The size comes from the terminal; the programs draw for an xterm.
    entries.erase("LINES");
    entries.erase("COLUMNS");
    entries["TERM"] = "xterm";
  }
  for (const auto& [name, value] : command.environment) entries[name] = value;
  std::vector<std::string> flat;
  for (const auto& [name, value] : entries) flat.push_back(name + "=" + value);
  return flat;
}

// The pointers lead into `texts` itself, so the caller must keep that vector alive and unchanged
// until the spawn has returned.
std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The terminal a terminal program gets: opened by name in the child after its setsid, so
// that it becomes the controlling terminal.
struct Terminal {
  int master = -1;
  std::array<char, 128> slaveName{};
};

Terminal openTerminal() {
  Terminal terminal;
  termios mode = platform::PtyTerminal::defaultMode();
  winsize size{25, 80, 0, 0};
  int slave = -1;
  if (openpty(&terminal.master, &slave, terminal.slaveName.data(), &mode, &size) != 0) return terminal;
  // With no slave descriptor left in this process, the master can report a hang-up once the
  // child's side closes.
  close(slave);
  fcntl(terminal.master, F_SETFD, FD_CLOEXEC);
  return terminal;
}

// Reads a terminal's output as it comes, so the program never blocks on a full terminal.
// False once the terminal has closed.
bool drain(int master, short events) {
  std::array<char, 65536> sink{};
  // Without an event this is true and skips the read, which could block; a read giving 0 or -1
  // counts as closed.
  return !(events & (POLLIN | POLLHUP)) || read(master, sink.data(), sink.size()) > 0;
}

// Waits for the child's end, reading its terminal meanwhile: the end is seen on a pidfd in
// the same poll, at once, not at the next time-out. Without pidfds, every millisecond.
int awaitEnd(pid_t pid, int master, rusage& usage) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int status = 0;
  for (;;) {
    if (pidfd < 0 && wait4(pid, &status, WNOHANG, &usage) == pid) return status;
    std::array<pollfd, 2> fds{pollfd{master, POLLIN, 0}, pollfd{pidfd, POLLIN, 0}};
    // poll ignores a negative descriptor, so without a pidfd this sleeps at most 1 ms; with one it
    // may block without limit, since the child's end wakes it.
    poll(master >= 0 ? fds.data() : fds.data() + 1, master >= 0 ? 2 : 1, pidfd < 0 ? 1 : -1);
    // A closed terminal would report its hang-up on every poll and spin this loop, so it is left
    // out from then on.
    if (master >= 0 && !drain(master, fds[0].revents)) master = -1;
    if (pidfd >= 0 && (fds[1].revents & POLLIN)) break;
  }
  close(pidfd);
  // The pidfd only signals the end; this call reaps the child and fills `usage`.
  wait4(pid, &status, 0, &usage);
  return status;
}

}  // namespace

ProcessFigures runWhole(const Command& command) {
  std::vector<std::string> arguments = command.argv;
  std::vector<std::string> entries = environmentOf(command);
  std::vector<char*> argv = nullTerminated(arguments);
  std::vector<char*> envp = nullTerminated(entries);
  const Terminal terminal = command.onTerminal ? openTerminal() : Terminal{};
  if (command.onTerminal && terminal.master < 0) return ProcessFigures{0, 0, 127};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they are added, so a relative `output` is opened inside
  // `directory`.
  if (!command.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, command.directory.c_str());
  const int outputFd = command.onTerminal ? STDERR_FILENO : STDOUT_FILENO;
  if (!command.output.empty()) {
    posix_spawn_file_actions_addopen(&actions, outputFd, command.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (command.onTerminal) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal.slaveName.data(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  }
  // The clock starts once the terminal and spawn actions are ready, keeping their cost out of the
  // figure.
  const auto start = Clock::now();
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ProcessFigures figures;
  if (error == 0) {
    rusage usage{};
    const int status = awaitEnd(pid, terminal.master, usage);
    figures.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    figures.peakKilobytes = usage.ru_maxrss;
    figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    figures.exitCode = 127;
  }
  if (terminal.master >= 0) close(terminal.master);
  return figures;
}

ProcessFigures runChecked(const std::string& benchmark, const Command& command) {
  const ProcessFigures figures = runWhole(command);
  if (figures.exitCode != 0) {
    fail(benchmark, command.argv[0] + " ended with status " + std::to_string(figures.exitCode));
  }
  return figures;
}

// With PATH /bin:/usr/bin the first colon is at 4, so /bin is tried and 5 characters are dropped.
// The last entry has no colon: both min calls then stop at the end and leave `rest` empty. An
// unset PATH finds nothing.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = std::min(rest.find(':'), rest.size());
    const std::string candidate = std::string(rest.substr(0, colon)) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    rest.remove_prefix(std::min(colon + 1, rest.size()));
  }
  return false;
}

void needPeer(const std::string& benchmark, const std::string& program, const std::string& package) {
  if (!onPath(program)) fail(benchmark, program + " is not installed (Debian: apt-get install " + package + ")");
}

Row floorRow(const std::string& benchmark, const std::string& what, const Command& program, int pairs) {
  // Both sides share the output file and terminal setting, so the ratio compares like with like;
  // the program's environment and directory are not passed on.
  const Command truth{{"true"}, {}, "", program.output, program.onTerminal};
  const Medians ms = alternate(
      pairs, [&] { return runChecked(benchmark, program).ms; }, [&] { return runChecked(benchmark, truth).ms; });
  return Row{"floor: " + what,  format("%.2f ms", ms.ours), format("%.2f ms (true)", ms.peer),
             ms.ours / ms.peer, "none (start-up cost)",     true};
}

}  // namespace bench
