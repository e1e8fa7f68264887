#include "manjoin/target_paths.h"

namespace manjoin {

std::string upperCased(std::string_view text) {
  std::string upper(text);
  for (char& character : upper) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
  return upper;
}

std::string cleanDirectoryAnswer(std::string_view answer) {
  const size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  answer = answer.substr(first, answer.find_last_not_of(' ') - first + 1);
  if (answer.starts_with('\\')) answer.remove_prefix(1);
  if (answer.ends_with('\\')) answer.remove_suffix(1);
  return upperCased(answer);
}

std::string drivePrefixFor(std::string_view driveAnswer) { return upperCased(driveAnswer) + ":\\"; }

std::string TargetPaths::targetFile() const {
  if (atRoot()) return drivePrefix + std::string(OUTPUT_NAME);
  return targetDir() + "\\" + std::string(OUTPUT_NAME);
}

}  // namespace manjoin
