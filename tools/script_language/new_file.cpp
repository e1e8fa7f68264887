#include "tools/script_language/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace script_language {

NewFile::NewFile(std::string path, std::string temporary, int descriptor)
    : path_(std::move(path)), temporary_(std::move(temporary)), descriptor_(descriptor) {}

NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, {})),
      descriptor_(std::exchange(other.descriptor_, -1)), error_(other.error_) {}

NewFile::~NewFile() { discard(); }

namespace {

// The permission bits the new file gets: an old regular file's, so replacing it changes only
// its bytes, or those any new file would get rather than mkstemp's private ones. The
// set-id bits are not carried over, as a write to the old file would have dropped them.
mode_t newFileMode(const std::string& path) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

tools::Result<NewFile> NewFile::create(const std::string& path) {
  const mode_t mode = newFileMode(path);
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return tools::systemProblem("write beside", path, errno);
  NewFile file(path, temporary, descriptor);
  if (::fchmod(descriptor, mode) != 0) file.error_ = errno;
  return file;
}

tools::Result<NewFile> NewFile::openInPlace(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return tools::systemProblem("write", path, errno);
  return NewFile(path, {}, descriptor);
}

bool NewFile::write(std::span<const uint8_t> bytes) {
  for (size_t done = 0; error_ == 0 && done < bytes.size();) {
    // A write may take only part of the bytes, so the next one resumes at `done`. An interrupted
    // call (EINTR) matches no branch below and is simply retried, while a count of 0 becomes an
    // error so the loop cannot spin.
    const ssize_t count = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<size_t>(count);
    } else if (count < 0 && errno != EINTR) {
      error_ = errno;
    } else if (count == 0) {
      error_ = ENOSPC;
    }
  }
  return error_ == 0;
}

tools::Result<bool> NewFile::commit() {
  if (::close(std::exchange(descriptor_, -1)) != 0 && error_ == 0) error_ = errno;
  if (error_ == 0 && !temporary_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0) error_ = errno;
  if (error_ != 0) {
    const tools::Problem problem = tools::systemProblem("write", path_, error_);
    discard();
    return problem;
  }
  temporary_.clear();
  return true;
}

void NewFile::discard() {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace script_language
