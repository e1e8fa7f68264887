#pragma once
// Drive C: on a fresh host directory, with the DOS current directory at its root.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_devices.h"

namespace platform {

class DosDriveTest : public ::testing::Test {
 protected:
  void SetUp() override { dos = makeDos(configOn(c.path())); }

  static DosConfig configOn(const std::string& root, const std::string& label = "") {
    DosConfig config;
    config.drives[2] = DriveMapping{root, label, std::nullopt};
    config.startDirectory = root;
    return config;
  }

  std::unique_ptr<Dos> makeDos(DosConfig config) { return std::make_unique<Dos>(std::move(config), devices, clock); }

  FileHandle opened(std::string_view path, OpenMode mode = OpenMode::Read) {
    const DosResult<FileHandle> handle = dos->open(path, mode);
    EXPECT_TRUE(handle) << path << " gives error " << dosErrorNumber(handle.error());
    return handle.value();
  }

  FileHandle created(std::string_view path) {
    const DosResult<FileHandle> handle = dos->create(path);
    EXPECT_TRUE(handle) << path << " gives error " << dosErrorNumber(handle.error());
    return handle.value();
  }

  std::string readAll(FileHandle handle) {
    std::string bytes;
    std::vector<uint8_t> buffer(7);  // small, so that reads come back short at the end
    while (true) {
      const DosResult<size_t> count = dos->read(handle, buffer);
      if (!count || *count == 0) return bytes;
      bytes.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*count));
    }
  }

  std::string contents(std::string_view path) {
    const FileHandle handle = opened(path);
    std::string bytes = readAll(handle);
    dos->close(handle);
    return bytes;
  }

  // The names a search returns, in its order.
  std::vector<std::string> found(std::string_view pattern, uint8_t attributes = 0) {
    std::vector<std::string> names;
    for (DirSearch search = dos->findFirst(pattern, attributes); search.found(); search.next()) {
      names.push_back(search.entry().name);
    }
    return names;
  }

  TempDirectory c;
  VirtualClock clock;
  VirtualDevices devices;
  std::unique_ptr<Dos> dos;
};

inline void makeReadOnly(const std::string& hostPath) { chmod(hostPath.c_str(), 0444); }

}  // namespace platform
