#include "tools/script_language/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <span>

namespace script_language {
namespace {

// As many links as the system follows in one path before it gives up.
constexpr int MOST_LINKS = 40;

// The name a chain of symbolic links ends at, which need not exist yet.
tools::Result<std::string> followLinks(const std::string& path) {
  std::filesystem::path at = path;
  for (int links = 0; links <= MOST_LINKS; ++links) {
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at.string();
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(at, error);
    if (error) return tools::systemProblem("follow the link", at.string(), error.value());
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return tools::systemProblem("follow the link", path, ELOOP);
}

}  // namespace

tools::Result<NewFile> openOutputFile(const std::string& path) {
  const tools::Result<std::string> file = followLinks(path);
  if (!file) return file.error();
  struct stat status {};
  if (::stat(file->c_str(), &status) != 0 || S_ISREG(status.st_mode)) return NewFile::create(*file);
  return NewFile::openInPlace(*file);
}

tools::Result<bool> writeOutputFile(const std::string& path, const std::string& bytes) {
  tools::Result<NewFile> file = openOutputFile(path);
  if (!file) return file.error();
  file->write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return file->commit();
}

}  // namespace script_language
