/*
 * Wraps the POSIX file calls for callers that want a whole transfer or a failure. Reads and writes
 * carry their own offset, so the descriptor's file position is neither used nor moved. Failures
 * leave their cause in errno, which a caller must save before making another call and can then
 * turn into a Status with hostFailure.
 */
#include "platform/dos/fat/host_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::fat {

std::size_t readFully(int fd, uint64_t offset, std::span<uint8_t> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    ssize_t n = ::pread(fd, into.data() + done, into.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  return done;
}

bool writeFully(int fd, uint64_t offset, std::span<const uint8_t> from) {
  std::size_t done = 0;
  while (done < from.size()) {
    ssize_t n = ::pwrite(fd, from.data() + done, from.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that accepts nothing sets no errno, so one is supplied here and hostFailure
      // reports a full disk.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

int openUnnamedTemporary(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  // File systems without O_TMPFILE: a named file, unlinked at once.
  std::string pattern = directory + "/.fat-overlay-XXXXXX";
  // mkostemp replaces the X characters in place, so pattern holds the real name for the unlink.
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

Status hostFailure(const std::string& what, int err) {
  DosError error = (err == ENOSPC || err == EDQUOT) ? DosError::DiskFull : DosError::WriteFault;
  return {error, what + ": " + std::strerror(err)};
}

// "disk.img" gives ".", "/disk.img" gives "/" and "/a/disk.img" gives "/a".
std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform::fat
