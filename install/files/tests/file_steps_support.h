#pragma once
// What the file steps' tests share: whether a script got as far as its "done", the code a
// panel shows, the log a run wrote, a host file's date and mode.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "install/tests/script_run.h"
#include "platform/dos/dos_stamp.h"
#include "platform/screen.h"
#include "platform/virtual/screen_reader.h"
#include "platform/virtual/temp_directory.h"

namespace install::testing {

// Whether the script went on to the step that writes "done" on row 1.
inline bool done(ScriptRun& run) { return run.screen().rowText(1).starts_with("done"); }

// The code number a panel shows at column 74 of row 22, trailing blanks dropped.
inline std::string panelCode(const platform::Screen& screen) {
  const std::string code = textAt(screen, 22, 74, 4);
  return code.substr(0, code.find(' '));
}

// The lines of a log file on the host, without their CR LF.
inline std::vector<std::string> logLines(const platform::TempDirectory& drive, std::string_view name) {
  std::vector<std::string> lines;
  const std::string text = drive.exists(name) ? drive.read(name) : std::string();
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The names in a host directory, in byte order: what a step left there, work files too.
inline std::vector<std::string> hostNamesIn(const std::string& hostDirectory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(hostDirectory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whether process `pid` holds a file of `hostDirectory` open with bytes in it, other than
// the one named `except`: a copy being written there, under a work name or under none
// (such a file shows in /proc as "<directory>/#<inode> (deleted)").
inline bool writingIn(pid_t pid, const std::string& hostDirectory, std::string_view except = {}) {
  const std::string prefix = std::filesystem::weakly_canonical(hostDirectory).string() + "/";
  std::error_code ignored;
  for (const auto& link : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
    const std::string target = std::filesystem::read_symlink(link.path(), ignored).string();
    if (!target.starts_with(prefix) || target.substr(prefix.size()) == except) continue;
    struct stat info {};
    if (stat(link.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) return true;
  }
  return false;
}

inline void setHostStamp(const std::string& hostPath, platform::DosStamp stamp) {
  const timespec times[2] = {platform::hostTimeOfStamp(stamp), platform::hostTimeOfStamp(stamp)};
  utimensat(AT_FDCWD, hostPath.c_str(), times, 0);
}

inline time_t hostModified(const std::string& hostPath) {
  struct stat info {};
  stat(hostPath.c_str(), &info);
  return info.st_mtime;
}

inline mode_t hostMode(const std::string& hostPath) {
  struct stat info {};
  stat(hostPath.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace install::testing
