#include "platform/host/host_exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/dos/dos_names.h"
#include "platform/host/child_process.h"
#include "platform/host/loaded_program.h"

namespace platform {
namespace {

struct OwnProgram {
  std::string_view dosName;
  std::string_view binary;
};

// Never "install": that would run the system's own install(1).
constexpr std::array OWN_PROGRAMS = {
    OwnProgram{"INSTALL.EXE", "zorta-install"},
    OwnProgram{"LPTPICK.EXE", "lptpick"},
    OwnProgram{"ARCLIST.EXE", "arclist"},
    OwnProgram{"MANJOIN.EXE", "manjoin"},
};

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Empty PATH entries would mean the current directory, which is whatever DOS directory the
// program is in: they are skipped.
std::vector<std::string> searchDirectories(const std::vector<std::string>& ownDirectories,
                                           const Environment& environment) {
  std::vector<std::string> directories;
  for (const auto& directory : ownDirectories) {
    if (!directory.empty()) directories.push_back(directory);
  }
  const auto path = environment.find("PATH");
  if (path == environment.end()) return directories;
  std::string_view rest = path->second;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    // Relative entries are dropped along with empty ones, since they too would depend on the
    // current directory.
    if (!entry.empty() && entry.front() == '/') directories.emplace_back(entry);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return directories;
}

// COMMAND.COM stands for the host's shell wherever COMSPEC points: "/C command" runs the
// command and ends, anything else starts an interactive shell, as COMMAND.COM did.
constexpr std::string_view COMMAND_INTERPRETER = "COMMAND.COM";
constexpr const char* HOST_SHELL = "/bin/sh";

// An empty list means an interactive shell. " /C dir /w" gives "-c" and "dir /w", the command
// staying one argument so that the shell splits it; "/C" alone gives an empty command, and "/Cdir"
// is not recognised because a blank must follow the letter.
std::vector<std::string> shellArguments(std::string_view commandTail) {
  const size_t start = commandTail.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::string_view tail = commandTail.substr(start);
  const bool runAndEnd = tail.size() >= 2 && tail[0] == '/' && (tail[1] == 'C' || tail[1] == 'c') &&
                         (tail.size() == 2 || tail[2] == ' ' || tail[2] == '\t');
  if (!runAndEnd) return {};
  const size_t command = tail.find_first_not_of(" \t", 2);
  return {"-c", command == std::string_view::npos ? std::string{} : cp437ToUtf8(tail.substr(command))};
}

// Calling afterChild from the destructor makes it run even if an exception leaves the scope. If
// beforeChild itself throws, the guard was never built and afterChild is not called.
class HookGuard {
 public:
  explicit HookGuard(const ExecHooks& hooks) : hooks_(hooks) {
    if (hooks_.beforeChild) hooks_.beforeChild();
  }
  ~HookGuard() {
    if (hooks_.afterChild) hooks_.afterChild();
  }
  HookGuard(const HookGuard&) = delete;
  HookGuard& operator=(const HookGuard&) = delete;

 private:
  const ExecHooks& hooks_;
};

}  // namespace

std::optional<std::string_view> ownBinaryName(std::string_view dosPath) {
  const std::string name = upperAscii(splitAtName(dosPath).name);
  for (const auto& program : OWN_PROGRAMS) {
    if (program.dosName == name) return program.binary;
  }
  return std::nullopt;
}

std::vector<std::string> commandTailWords(std::string_view commandTail) {
  std::vector<std::string> words;
  size_t position = 0;
  while ((position = commandTail.find_first_not_of(" \t", position)) != std::string_view::npos) {
    const size_t end = commandTail.find_first_of(" \t", position);
    // For the last word end is npos; substr cuts the oversized length to what is left, and the
    // next search from npos ends the loop. Quotes have no meaning here, so a quoted text with a
    // blank becomes two words.
    words.push_back(cp437ToUtf8(commandTail.substr(position, end - position)));
    position = end;
  }
  return words;
}

std::string runningBinaryDirectory() {
  std::error_code error;
  const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string{} : binary.parent_path().string();
}

std::vector<std::string> ownProgramDirectories() {
  const std::string running = runningBinaryDirectory();
  const std::string installed = ZORTA_INSTALLED_PROGRAM_DIRECTORY;
  // Avoids searching the same directory twice. An empty running directory may stay in the list, as
  // searchDirectories leaves out empty ones.
  if (running == installed) return {running};
  return {running, installed};
}

HostExec::HostExec(Dos& dos, Environment childEnvironment, std::vector<std::string> ownDirectories, ExecHooks hooks,
                   WaitWatch* watch)
    : dos_(dos), childEnvironment_(std::move(childEnvironment)), ownDirectories_(std::move(ownDirectories)),
      hooks_(std::move(hooks)), watch_(watch) {}

std::optional<std::string> HostExec::ownBinary(std::string_view dosPath) const {
  const auto name = ownBinaryName(dosPath);
  if (!name) return std::nullopt;
  for (const auto& directory : searchDirectories(ownDirectories_, childEnvironment_)) {
    const std::string candidate = directory + "/" + std::string(*name);
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

// The child starts in the DOS current directory: its host working directory, or on a disk
// image, which has none, DOS_CD (a shell the child runs may change directory: where there is
// a host one, it is the one a program started from there follows). The child may open the
// disk images this program has open: they hold every change before it starts, and are read
// again after it.
ExecResult HostExec::start(std::string binary, std::vector<std::string> arguments) {
  const DosResult<std::string> directory = dos_.hostPath(dos_.currentPath());
  Environment environment = childEnvironment_;
  environment.erase("DOS_CD");
  if (!directory) environment["DOS_CD"] = cp437ToUtf8(dos_.currentPath());
  ChildLaunch launch{std::move(binary), std::move(arguments), std::move(environment), directory ? *directory : ""};
  if (const DosError unsaved = dos_.handOverDisks(); unsaved != DosError::None) return ExecResult{unsaved, 0};
  ExecResult result;
  {
    const HookGuard hooks(hooks_);
    result = runChild(launch, watch_);
  }
  dos_.takeBackDisks();
  return result;
}

ExecResult HostExec::run(std::string_view program, std::string_view commandTail) {
  if (upperAscii(splitAtName(program).name) == COMMAND_INTERPRETER) {
    return start(HOST_SHELL, shellArguments(commandTail));
  }
  if (!dosName(splitAtName(program).name)) return ExecResult{DosError::FileNotFound, 0};
  const DirSearch file = dos_.findFirst(program, attr::HIDDEN | attr::SYSTEM | attr::DIRECTORY);
  if (!file.found()) return ExecResult{file.error(), 0};
  if ((file.entry().attributes & attr::DIRECTORY) != 0) return ExecResult{DosError::AccessDenied, 0};
  // A copy of one of our programs on a DOS disk is a stand-in for our own binary; when
  // that is not installed, the file is judged like any other.
  std::optional<std::string> binary = ownBinary(program);
  const DosResult<std::string> hostFile = dos_.hostPath(program);
  if (!binary && hostFile && isExecutableFile(*hostFile)) binary = *hostFile;
  // One on a disk image runs from memory, as DOS ran what it loaded from the disk.
  const std::optional<LoadedProgram> loaded = binary || hostFile ? std::nullopt : LoadedProgram::load(dos_, program);
  if (loaded) binary = loaded->path();
  if (!binary) return ExecResult{DosError::InvalidFormat, 0};
  return start(*binary, commandTailWords(commandTail));
}

}  // namespace platform
