/*
 * Writes a file under a work path and, on commit, renames it to the final path if the two differ.
 * A create call hands out the object, writes go through its handle, and commit or abandon ends it.
 * open_ tells whether there is still a handle to close and a file to remove; the destructor
 * abandons, so leaving early on an error needs no clean-up.
 */
#include "install/staged_file.h"

#include <cstdio>
#include <utility>

#include "platform/dos_names.h"

namespace install {
namespace {

// Names of digits only have no other spelling on the host, so making one exclusively is
// enough to know it is free in DOS's view too.
constexpr int WORK_NAME_TRIES = 1000;

std::string workName(int number) {
  // Eight digits and the terminating null fill the nine bytes: 1 gives 00000001.
  char name[9];
  std::snprintf(name, sizeof name, "%08d", number);
  return name;
}

}  // namespace

StagedFile::StagedFile(platform::Dos& dos, std::string finalPath, std::string workPath, platform::FileHandle handle)
    : dos_(&dos), finalPath_(std::move(finalPath)), workPath_(std::move(workPath)), handle_(handle), open_(true) {}

// Clearing the other's open_ leaves a single owner; otherwise its destructor would close the
// handle and remove the file still being written.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : dos_(other.dos_), finalPath_(std::move(other.finalPath_)), workPath_(std::move(other.workPath_)),
      handle_(other.handle_), open_(std::exchange(other.open_, false)) {}

StagedFile::~StagedFile() { abandon(); }

platform::DosResult<StagedFile> StagedFile::create(platform::Dos& dos, std::string_view finalPath) {
  // With nothing there to keep, the file is written in its place and removed if it fails.
  const platform::DosResult<platform::FileHandle> fresh = dos.createNew(finalPath);
  if (fresh) return StagedFile(dos, std::string(finalPath), std::string(finalPath), *fresh);
  // Only a file already there calls for a work name; another error would just come back for each
  // number tried.
  if (fresh.error() != platform::DosError::FileExists) return fresh.error();
  const std::string directory = platform::splitAtName(finalPath).directory;
  for (int number = 1; number <= WORK_NAME_TRIES; ++number) {
    std::string workPath = directory + workName(number);
    const platform::DosResult<platform::FileHandle> handle = dos.createNew(workPath);
    if (handle) return StagedFile(dos, std::string(finalPath), std::move(workPath), *handle);
    if (handle.error() != platform::DosError::FileExists) return handle.error();
  }
  return platform::DosError::CannotMake;
}

platform::DosResult<StagedFile> StagedFile::createAs(platform::Dos& dos, std::string_view finalPath,
                                                      std::string_view workPath) {
  const platform::DosResult<platform::FileHandle> handle = dos.create(workPath);
  if (!handle) return handle.error();
  return StagedFile(dos, std::string(finalPath), std::string(workPath), *handle);
}

platform::DosError StagedFile::write(std::string_view bytes) {
  const platform::DosResult<size_t> written = dos_->write(handle_, bytes);
  if (!written) return written.error();
  return *written == bytes.size() ? platform::DosError::None : platform::DosError::DiskFull;
}

platform::DosError StagedFile::commit() {
  // Cleared first, so that the destructor does not close the handle again or remove the file just
  // put in place.
  open_ = false;
  platform::DosError error = dos_->close(handle_);
  // The paths are equal when create found the final path free; the file is then already in place.
  const bool beside = workPath_ != finalPath_;
  if (error == platform::DosError::None && beside) error = dos_->hostAtomicRename(workPath_, finalPath_);
  if (error != platform::DosError::None) dos_->remove(workPath_);
  return error;
}

void StagedFile::abandon() {
  // A second call, or one after commit or a move, ends here, as does one on a default-made object,
  // whose dos_ is null.
  if (!std::exchange(open_, false)) return;
  dos_->close(handle_);
  dos_->remove(workPath_);
}

}  // namespace install
