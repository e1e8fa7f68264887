#pragma once
// The target of the joined manual, built from the user's drive and directory answers.

#include <string>
#include <string_view>

namespace manjoin {

inline constexpr std::string_view OUTPUT_NAME = "ZORTASW.DOC";

// Blanks trimmed at both ends, then one leading and one trailing backslash dropped, then
// upper case: "\zorta330\" and "ZORTA330" name the same directory, "\" the root.
std::string cleanDirectoryAnswer(std::string_view answer);

struct TargetPaths {
  std::string drivePrefix;  // "C:\"
  std::string directory;    // cleaned; empty for the root
  std::string targetDir() const { return drivePrefix + directory; }
  std::string targetFile() const;
  bool atRoot() const { return directory.empty(); }
};

// The drive answer upper-cased, followed by ":\".
std::string drivePrefixFor(std::string_view driveAnswer);

}  // namespace manjoin
