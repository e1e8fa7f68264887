#pragma once
// A disk that fills up, for tests: while one of these lives, no file of this process may
// grow beyond `bytes`, and a write past that comes back short, as on a full disk.

#include <sys/resource.h>

namespace platform {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

}  // namespace platform
