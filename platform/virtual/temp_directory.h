#pragma once
// A fresh host directory for one test, removed with everything in it afterwards.

#include <string>
#include <string_view>

namespace platform {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  // Host path of a name inside the directory.
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Writes a file (bytes as given) inside the directory, making parent directories.
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  void makeDirectory(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace platform
