/*
 * Compares the host directory DOS ends in with the one the program started in, and words the cd
 * line only when they differ.
 */
#include "platform/terminal/ending_directory.h"

#include <filesystem>

#include "platform/cp437.h"

namespace platform {
namespace {

bool safeInShell(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
}

// Compares the directories themselves, so two spellings or a symbolic link match; a failed lookup
// counts as different, and the line is then given.
bool sameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::string shellQuoted(std::string_view path) {
  bool safe = !path.empty();
  for (const char c : path) safe = safe && safeInShell(c);
  if (safe) return std::string(path);
  std::string quoted = "'";
  // Nothing escapes a quote inside single quotes, so each one closes them, adds \' and reopens
  // them: it's becomes 'it'\''s'.
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<std::string> endingDirectoryLine(std::string_view programName, const Dos& dos,
                                               const std::string& startDirectory) {
  const std::string dosPath = dos.currentPath();
  const DosResult<std::string> host = dos.hostPath(dosPath);
  if (!host || sameDirectory(*host, startDirectory)) return std::nullopt;
  return std::string(programName) + " left " + cp437ToUtf8(dosPath) +
         " as the current directory; on this host:\n  cd " + shellQuoted(*host);
}

}  // namespace platform
