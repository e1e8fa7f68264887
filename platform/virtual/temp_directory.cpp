/*
 * Gives a test its own directory on the host and removes it when the object dies. Names passed to
 * the methods are relative to that directory, and parent directories are made as needed when
 * writing.
 */
#include "platform/virtual/temp_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace platform {

TempDirectory::TempDirectory() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/zorta-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = buffer.data();
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // Tests may leave read-only files and directories behind; give them back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // A directory gets its owner rights back before the iterator's next step descends into it;
    // without them its contents could not be listed or removed. Errors are collected and dropped,
    // since a destructor must not throw.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path target = file(name);
  std::filesystem::create_directories(target.parent_path());
  // Binary mode keeps line ends as given, and an existing file is replaced.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + target.string());
}

std::string TempDirectory::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read test file " + file(name));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDirectory::exists(std::string_view name) const { return std::filesystem::exists(file(name)); }

void TempDirectory::makeDirectory(std::string_view name) const { std::filesystem::create_directories(file(name)); }

}  // namespace platform
