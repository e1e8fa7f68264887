#include "platform/dos/internal/host_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/internal/dos_errno.h"

namespace platform {
namespace {

// A copy of more than this goes through a pipe of its own: copy_file_range between two
// files on one disk moves them through a pipe the host keeps for the call, a few pages a
// turn, and that cost more than a third of a large copy's time.
constexpr size_t LARGE_COPY = size_t{1} << 20;
constexpr int OWN_PIPE_BYTES = 1 << 20;

// What the host answers where it cannot copy these two files itself, though reading and
// writing them would work.
bool refusedByHost(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF ||
         error == ETXTBSY;
}

// ENOSPC, EDQUOT and EFBIG among them: a full disk.
DosResult<size_t> failed(int error) { return DosResult<size_t>(dosErrorForErrno(error)); }

struct OwnPipe {
  int ends[2] = {-1, -1};
  ~OwnPipe() {
    if (ends[0] >= 0) close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
  }
};

// Asks for the room the rest of the copy needs in one go (ext4 finding blocks a page at a
// time cost more than the copy itself). A disk without that room is full now rather than
// part-way through.
DosError reserveRoom(int from, OpenFile& copy, size_t count) {
  struct stat source {};
  const off_t read = lseek(from, 0, SEEK_CUR);
  if (fstat(from, &source) != 0 || read < 0 || source.st_size <= read) return DosError::None;
  return copy.reserveRoom(std::min<uint64_t>(count, static_cast<uint64_t>(source.st_size - read)));
}

// Moves `count` bytes at most through a pipe of our own, pages passed by reference into it
// and copied once out of it; nothing when the host will not splice these files (what was
// moved by then is in the copy, and both files stand after it).
std::optional<DosResult<size_t>> spliceThroughPipe(int from, OpenFile& copy, int to, size_t count) {
  if (const DosError error = reserveRoom(from, copy, count); error != DosError::None) return DosResult<size_t>(error);
  OwnPipe pipe;
  if (pipe2(pipe.ends, O_CLOEXEC) != 0) return std::nullopt;
  fcntl(pipe.ends[1], F_SETPIPE_SZ, OWN_PIPE_BYTES);
  size_t done = 0;
  while (done < count) {
    const ssize_t taken =
        splice(from, nullptr, pipe.ends[1], nullptr, std::min<size_t>(count - done, OWN_PIPE_BYTES), SPLICE_F_MOVE);
    if (taken == 0) break;
    if (taken < 0) {
      if (errno == EINTR) continue;
      if (refusedByHost(errno)) return std::nullopt;
      return failed(errno);
    }
    for (ssize_t left = taken; left > 0;) {
      const ssize_t given = splice(pipe.ends[0], nullptr, to, nullptr, static_cast<size_t>(left), SPLICE_F_MOVE);
      if (given > 0) {
        left -= given;
      } else if (given < 0 && errno == EINTR) {
        continue;
      } else {
        // Bytes taken into the pipe are the source's no more: only the copy's own end is
        // left, so a refusal here is the failure it is.
        return failed(given == 0 ? EIO : errno);
      }
    }
    done += static_cast<size_t>(taken);
  }
  return DosResult<size_t>(done);
}

// The host's own copy call, until `count` or the source's end; nothing when it refuses.
std::optional<DosResult<size_t>> copyInHost(int from, int to, size_t count, size_t done) {
  while (done < count) {
    const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, count - done, 0);
    if (moved > 0) {
      done += static_cast<size_t>(moved);
      continue;
    }
    if (moved == 0) break;
    if (errno == EINTR) continue;
    if (refusedByHost(errno)) return std::nullopt;
    return failed(errno);
  }
  return DosResult<size_t>(done);
}

}  // namespace

std::optional<DosResult<size_t>> copyHostFileBytes(const OpenFile& source, OpenFile& copy, size_t count) {
  const std::optional<int> from = source.hostDescriptor(OpenFile::Use::Reading);
  const std::optional<int> to = copy.hostDescriptor(OpenFile::Use::Writing);
  if (!from || !to) return std::nullopt;
  // The first megabyte by the host's copy call, which also tells whether it copies these
  // two files at all; a file that has more goes on through the pipe.
  const std::optional<DosResult<size_t>> first = copyInHost(*from, *to, std::min(count, LARGE_COPY), 0);
  if (!first || !*first || **first < std::min(count, LARGE_COPY) || **first == count) return first;
  const size_t done = **first;
  std::optional<DosResult<size_t>> rest = spliceThroughPipe(*from, copy, *to, count - done);
  if (!rest) return copyInHost(*from, *to, count, done);
  if (!*rest) return rest;
  return DosResult<size_t>(done + **rest);
}

}  // namespace platform
