#include "install/files/staged_file.h"

#include <utility>

#include "install/files/plain_files.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

using platform::DosError;

constexpr std::string_view WORK_STEM = "ZTWORK";
constexpr std::string_view WORK_EXTENSION = ".TMP";
constexpr int WORK_NAMES = 100;

// number runs from 0 to WORK_NAMES - 1: two digits.
std::string workName(int number) {
  const char digits[] = {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
  return std::string(WORK_STEM) + std::string(digits, sizeof digits) + std::string(WORK_EXTENSION);
}

// Exactly the stem, two digits and the extension: the search pattern's "??" also matches
// names with fewer characters or other ones there, which are a user's.
bool isWorkFileName(std::string_view name) {
  const size_t digitsAt = WORK_STEM.size();
  if (name.size() != digitsAt + 2 + WORK_EXTENSION.size()) return false;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  return name.starts_with(WORK_STEM) && isDigit(name[digitsAt]) && isDigit(name[digitsAt + 1]) &&
         name.ends_with(WORK_EXTENSION);
}

void removeLeftoverWorkFiles(platform::Dos& dos, const std::string& directory) {
  const std::string pattern = directory + std::string(WORK_STEM) + "??" + std::string(WORK_EXTENSION);
  for (const std::string& name : plainFilesMatching(dos, pattern)) {
    if (isWorkFileName(name)) dos.remove(directory + name);
  }
}

// Held by anything at all, a directory included: a rename that replaces refuses what it
// may not replace, and one that does not never takes the name.
bool nameHeld(platform::Dos& dos, std::string_view path) {
  constexpr uint8_t EVERY_KIND = platform::attr::DIRECTORY | platform::attr::HIDDEN | platform::attr::SYSTEM;
  return dos.findFirst(path, EVERY_KIND).found();
}

}  // namespace

StagedFile::StagedFile(platform::Dos& dos, std::string finalPath, std::string workPath, platform::FileHandle handle,
                       bool replaces)
    : dos_(&dos), finalPath_(std::move(finalPath)), workPath_(std::move(workPath)), handle_(handle),
      replaces_(replaces), open_(true), pending_(true) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : dos_(other.dos_), finalPath_(std::move(other.finalPath_)), workPath_(std::move(other.workPath_)),
      handle_(other.handle_), replaces_(other.replaces_), open_(std::exchange(other.open_, false)),
      pending_(std::exchange(other.pending_, false)) {}

// Also reached while an exception (the end of the program) is on its way out, where one
// more thrown from a DOS call would end the process on the spot with the work file there.
StagedFile::~StagedFile() {
  try {
    abandon();
  } catch (...) {
    try {
      if (pending_ && !workPath_.empty()) dos_->remove(workPath_);
    } catch (...) {
    }
  }
}

// A name held by anything DOS sees refuses the unnamed file; where unnamed files are not
// made, whether it is held is asked on its own.
platform::DosResult<StagedFile> StagedFile::create(platform::Dos& dos, std::string_view finalPath,
                                                   std::set<std::string>& swept, HeldName held) {
  const std::string directory = platform::splitAtName(finalPath).directory;
  if (swept.insert(directory).second) removeLeftoverWorkFiles(dos, directory);
  const platform::DosResult<platform::FileHandle> unnamed = dos.createUnnamed(finalPath);
  if (unnamed) return StagedFile(dos, std::string(finalPath), std::string(), *unnamed, false);
  bool replaces = true;
  if (unnamed.error() == DosError::InvalidFunction) {
    replaces = nameHeld(dos, finalPath);
  } else if (unnamed.error() != DosError::FileExists) {
    return unnamed.error();
  }
  if (replaces && held == HeldName::Refuse) return DosError::FileExists;
  return createNamed(dos, finalPath, directory, replaces);
}

platform::DosResult<StagedFile> StagedFile::createNamed(platform::Dos& dos, std::string_view finalPath,
                                                        const std::string& directory, bool replaces) {
  const std::string finalName = platform::upperAscii(platform::splitAtName(finalPath).name);
  for (int number = 0; number < WORK_NAMES; ++number) {
    // A file to be put in place under a work file's name cannot be written under it too.
    if (workName(number) == finalName) continue;
    std::string workPath = directory + workName(number);
    const platform::DosResult<platform::FileHandle> handle = dos.createNew(workPath);
    if (handle) return StagedFile(dos, std::string(finalPath), std::move(workPath), *handle, replaces);
    if (handle.error() != DosError::FileExists) return handle.error();
  }
  return DosError::CannotMake;
}

platform::DosResult<StagedFile> StagedFile::createAs(platform::Dos& dos, std::string_view finalPath,
                                                     std::string_view workPath) {
  const platform::DosResult<platform::FileHandle> handle = dos.create(workPath);
  if (!handle) return handle.error();
  return StagedFile(dos, std::string(finalPath), std::string(workPath), *handle, true);
}

platform::DosError StagedFile::write(std::string_view bytes) {
  const platform::DosResult<size_t> written = dos_->write(handle_, bytes);
  if (!written) return written.error();
  return *written == bytes.size() ? DosError::None : DosError::DiskFull;
}

// Where the final name was free, a rename (or naming) that never replaces: a file that
// turned up there meanwhile is someone's, and stays.
platform::DosError StagedFile::commit() {
  if (workPath_.empty()) {
    open_ = false;
    pending_ = false;
    return dos_->closeNamed(handle_, finalPath_);
  }
  DosError error = dos_->close(handle_);
  open_ = false;
  if (error == DosError::None) {
    error = replaces_ ? dos_->hostAtomicRename(workPath_, finalPath_) : dos_->rename(workPath_, finalPath_);
  }
  if (error == DosError::None) {
    pending_ = false;
  } else {
    abandon();
  }
  return error;
}

void StagedFile::abandon() {
  if (open_) dos_->close(handle_);
  open_ = false;
  if (pending_ && !workPath_.empty()) dos_->remove(workPath_);
  pending_ = false;
}

}  // namespace install
