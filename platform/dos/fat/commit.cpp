#include "platform/dos/fat/commit.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos/fat/host_io.h"

namespace platform::fat {
namespace {

// A reflink shares the blocks and costs nothing; copy_file_range still stays in the
// kernel; the plain copy is for file systems that offer neither.
bool cloneInto(int from, int to, uint64_t bytes) {
  if (::ioctl(to, FICLONE, from) == 0) return true;
  uint64_t done = 0;
  loff_t in = 0, out = 0;
  while (done < bytes) {
    ssize_t n = ::copy_file_range(from, &in, to, &out, bytes - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += uint64_t(n);
  }
  if (done == bytes) return true;
  if (errno == ENOSPC || errno == EDQUOT) return false;
  std::vector<uint8_t> buffer(1 << 20);
  while (done < bytes) {
    std::size_t want = std::size_t(std::min<uint64_t>(buffer.size(), bytes - done));
    std::size_t got = readFully(from, done, std::span(buffer).first(want));
    if (got != want) {
      errno = EIO;
      return false;
    }
    if (!writeFully(to, done, std::span(buffer).first(want))) return false;
    done += want;
  }
  return true;
}

// The new image is written as a file without a name where the host allows it, so a
// process killed while writing it leaves nothing behind; it gets a name just before the
// rename.
struct NewImage {
  int fd = -1;
  std::string name;  // empty while it has none
};

NewImage createNewImage(const std::string& dir, const std::string& base) {
  NewImage image;
  image.fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (image.fd >= 0) return image;
  image.name = dir + "/." + base + ".new-XXXXXX";
  image.fd = ::mkostemp(image.name.data(), O_CLOEXEC);
  return image;
}

bool nameNewImage(NewImage& image, const std::string& dir, const std::string& base) {
  if (!image.name.empty()) return true;
  std::string fdPath = "/proc/self/fd/" + std::to_string(image.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = dir + "/." + base + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      image.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

Status fail(NewImage& image, const std::string& what) {
  int err = errno;
  if (image.fd >= 0) ::close(image.fd);
  if (!image.name.empty()) ::unlink(image.name.c_str());
  return hostFailure(what, err);
}

void notify(const CommitHook& hook, CommitStage stage) {
  if (hook) hook(stage);
}

}  // namespace

CommitOutcome commitOverlay(const CommitTarget& target, const Overlay& overlay, const CommitHook& hook) {
  struct stat st {};
  if (::fstat(target.sourceFd, &st) != 0) return {hostFailure("cannot examine " + target.path, errno)};
  // In the image's own directory: rename is atomic only within one file system.
  std::string dir = directoryOf(target.path);
  std::string base = target.path.substr(target.path.rfind('/') + 1);
  NewImage image = createNewImage(dir, base);
  if (image.fd < 0) return {hostFailure("cannot create a new image in " + dir, errno)};
  if (::fchmod(image.fd, st.st_mode & 07777) != 0) return {fail(image, "cannot set the new image's mode")};
  // Keeping the owner only works for root; for others the file is theirs anyway.
  (void)!::fchown(image.fd, st.st_uid, st.st_gid);
  if (!cloneInto(target.sourceFd, image.fd, uint64_t(st.st_size))) return {fail(image, "cannot copy the image")};
  notify(hook, CommitStage::Cloned);
  Status applied = overlay.forEach([&](uint64_t sector, std::span<const uint8_t> bytes) -> Status {
    if (writeFully(image.fd, target.volumeOffset + sector * target.sectorBytes, bytes)) return {};
    return hostFailure("cannot write the new image", errno);
  });
  if (!applied.ok()) {
    (void)fail(image, "");
    return {applied};
  }
  notify(hook, CommitStage::Applied);
  if (::fsync(image.fd) != 0) return {fail(image, "cannot flush the new image")};
  notify(hook, CommitStage::Synced);
  if (!nameNewImage(image, dir, base)) return {fail(image, "cannot name the new image")};
  if (::rename(image.name.c_str(), target.path.c_str()) != 0) return {fail(image, "cannot replace the image")};
  // The rename lasts a crash only once the directory is on disk too.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  notify(hook, CommitStage::Renamed);
  return {{}, image.fd};
}

}  // namespace platform::fat
