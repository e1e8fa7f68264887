#include "platform/dos/internal/host_file_copy.h"

#include <unistd.h>

#include <cerrno>

#include "platform/dos/internal/dos_errno.h"

namespace platform {
namespace {

// What the host answers where it cannot copy these two files itself, though reading and
// writing them would work.
bool refusedByHost(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF ||
         error == ETXTBSY;
}

}  // namespace

std::optional<DosResult<size_t>> copyHostFileBytes(const OpenFile& source, const OpenFile& copy, size_t count) {
  const std::optional<int> from = source.hostDescriptor(OpenFile::Use::Reading);
  const std::optional<int> to = copy.hostDescriptor(OpenFile::Use::Writing);
  if (!from || !to) return std::nullopt;
  size_t done = 0;
  while (done < count) {
    const ssize_t moved = ::copy_file_range(*from, nullptr, *to, nullptr, count - done, 0);
    if (moved > 0) {
      done += static_cast<size_t>(moved);
      continue;
    }
    if (moved == 0) break;
    if (errno == EINTR) continue;
    if (refusedByHost(errno)) return std::nullopt;
    // ENOSPC, EDQUOT and EFBIG among them: a full disk.
    return DosResult<size_t>(dosErrorForErrno(errno));
  }
  return DosResult<size_t>(done);
}

}  // namespace platform
