#include "platform/dos/internal/host_file_gather.h"

#include <sys/uio.h>

#include <array>
#include <cerrno>
#include <climits>

#include "platform/dos/internal/dos_errno.h"

namespace platform {
namespace {

// The most pieces the host takes in one gather write.
constexpr size_t GATHER_PIECES = IOV_MAX;

// Where the next write starts: a piece, and how much of it has gone already.
struct Place {
  size_t piece = 0;
  size_t offset = 0;
};

// Up to GATHER_PIECES pieces from `from` on, empty ones left out; how many were set.
size_t fillVectors(std::span<const std::string_view> pieces, Place from, std::array<iovec, GATHER_PIECES>& vectors) {
  size_t count = 0;
  for (size_t at = from.piece; at < pieces.size() && count < vectors.size(); ++at) {
    const std::string_view piece = pieces[at].substr(at == from.piece ? from.offset : 0);
    if (piece.empty()) continue;
    vectors[count++] = iovec{const_cast<char*>(piece.data()), piece.size()};
  }
  return count;
}

Place stepOver(std::span<const std::string_view> pieces, Place place, size_t written) {
  while (written > 0) {
    const size_t rest = pieces[place.piece].size() - place.offset;
    if (written < rest) return Place{place.piece, place.offset + written};
    written -= rest;
    place = Place{place.piece + 1, 0};
  }
  return place;
}

// A full host disk shows as a short count, as the ordinary write shows it.
DosResult<size_t> gatherToHost(int descriptor, std::span<const std::string_view> pieces) {
  std::array<iovec, GATHER_PIECES> vectors;
  size_t done = 0;
  Place place;
  for (;;) {
    const size_t count = fillVectors(pieces, place, vectors);
    if (count == 0) break;
    const ssize_t written = ::writev(descriptor, vectors.data(), static_cast<int>(count));
    if (written > 0) {
      done += static_cast<size_t>(written);
      place = stepOver(pieces, place, static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || dosErrorForErrno(errno) == DosError::DiskFull) break;
    return dosErrorForErrno(errno);
  }
  return done;
}

// As that many ordinary writes: each dates the file, and the bytes before a fault stay written.
DosResult<size_t> writeOneByOne(OpenFile& file, std::span<const std::string_view> pieces, DosStamp now) {
  size_t done = 0;
  for (const std::string_view piece : pieces) {
    if (piece.empty()) continue;
    const DosResult<size_t> written = file.write(piece);
    if (!written) return written;
    if (*written > 0) file.markChanged(now);
    done += *written;
    if (*written < piece.size()) break;
  }
  return done;
}

}  // namespace

DosResult<size_t> writeGathered(OpenFile& file, std::span<const std::string_view> pieces, DosStamp now) {
  const std::optional<int> descriptor = file.hostDescriptor(OpenFile::Use::Writing);
  if (!descriptor) return writeOneByOne(file, pieces, now);
  const DosResult<size_t> written = gatherToHost(*descriptor, pieces);
  if (written && *written > 0) file.markChanged(now);
  return written;
}

}  // namespace platform
