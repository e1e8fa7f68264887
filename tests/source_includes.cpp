/*
 * Finds include directives by matching plain text one line at a time, with no preprocessing, so
 * one in a disabled #if branch counts too. includesBelow walks the directories, reads a source
 * file whole and hands its text to includesIn, then appends what comes back to one list.
 */
#include "tests/source_includes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace layering {
namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<SourceInclude> includesIn(const std::string& file, std::string_view text) {
  static const std::regex INCLUDE(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<SourceInclude> includes;
  int number = 0;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string line(text.substr(start, end - start));
    std::smatch match;
    if (std::regex_search(line, match, INCLUDE)) includes.push_back({file, number + 1, match[1].str()});
    start = end + 1;
  }
  return includes;
}

std::vector<SourceInclude> includesBelow(const std::string& top, const std::vector<std::string_view>& directories) {
  std::vector<SourceInclude> includes;
  for (const std::string_view directory : directories) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(top) / directory)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      // Naming the file relative to top, with forward slashes, keeps the name independent of where
      // the tree lies.
      const auto found = includesIn(fs::relative(entry.path(), top).generic_string(), contentsOf(entry.path()));
      includes.insert(includes.end(), found.begin(), found.end());
    }
  }
  return includes;
}

}  // namespace layering
