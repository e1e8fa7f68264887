#pragma once
// A device node of the test's own, made like the system's null (minor 3) or full (minor 7)
// device inside the test's directory: only root may make one, and a failing test can then
// harm nothing but its own directory.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace platform::testing {

inline bool makeMemoryDevice(const std::string& path, unsigned minor) {
  if (::geteuid() != 0) return false;
  return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, minor)) == 0;
}

}  // namespace platform::testing
