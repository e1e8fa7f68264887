#include "tests/source_includes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace layering {
namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What follows `prefix` at the start of `text`, or nothing when `text` does not start so.
std::optional<std::string_view> after(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return std::nullopt;
  return text.substr(prefix.size());
}

std::string_view skipBlanks(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The header a directive line names: `#include "name"` or `<name>`, blanks allowed around
// the `#` and before the name; nothing for any other line.
std::optional<std::string> includedHeader(std::string_view line) {
  const auto directive = after(skipBlanks(line), "#");
  if (!directive) return std::nullopt;
  const auto name = after(skipBlanks(*directive), "include");
  if (!name) return std::nullopt;
  const std::string_view quoted = skipBlanks(*name);
  if (quoted.empty() || (quoted[0] != '"' && quoted[0] != '<')) return std::nullopt;
  const size_t end = quoted.find(quoted[0] == '"' ? '"' : '>', 1);
  if (end == std::string_view::npos || end == 1) return std::nullopt;
  return std::string(quoted.substr(1, end - 1));
}

}  // namespace

std::vector<SourceInclude> includesIn(const std::string& file, std::string_view text) {
  std::vector<SourceInclude> includes;
  int number = 0;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (const auto header = includedHeader(text.substr(start, end - start))) {
      includes.push_back({file, number + 1, *header});
    }
    start = end + 1;
  }
  return includes;
}

std::vector<SourceInclude> includesBelow(const std::string& top, const std::vector<std::string_view>& paths) {
  // A file below two of the paths is read once; a path not in the tree gives nothing.
  std::set<fs::path> sources;
  for (const std::string_view path : paths) {
    const fs::path place = fs::path(top) / path;
    if (fs::is_regular_file(place) && isSource(place)) sources.insert(place);
    if (!fs::is_directory(place)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(place)) {
      if (entry.is_regular_file() && isSource(entry.path())) sources.insert(entry.path());
    }
  }
  std::vector<SourceInclude> includes;
  for (const fs::path& source : sources) {
    const auto found = includesIn(fs::relative(source, top).generic_string(), contentsOf(source));
    includes.insert(includes.end(), found.begin(), found.end());
  }
  return includes;
}

}  // namespace layering
