/*
 * Cleans the user's drive and directory answers and joins them with the fixed output name into a
 * full path.
 */
#include "manjoin/target_paths.h"

#include "console/dos_text_reader.h"
#include "platform/dos/dos_names.h"

namespace manjoin {

std::string cleanDirectoryAnswer(std::string_view answer) {
  answer = console::trimBlanks(answer);
  if (answer.starts_with('\\')) answer.remove_prefix(1);
  if (answer.ends_with('\\')) answer.remove_suffix(1);
  return platform::upperAscii(answer);
}

std::string drivePrefixFor(std::string_view driveAnswer) { return platform::upperAscii(driveAnswer) + ":\\"; }

std::string TargetPaths::targetFile() const {
  // The prefix already ends in a backslash; the general form below would double it at the root.
  if (atRoot()) return drivePrefix + std::string(OUTPUT_NAME);
  return targetDir() + "\\" + std::string(OUTPUT_NAME);
}

}  // namespace manjoin
