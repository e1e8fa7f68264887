#pragma once
// A file written beside the place it is meant for and put there only once it is whole:
// until then the file at that place, if any, stays as it was, and a write that fails
// leaves nothing behind. Where no file is there yet, it is written in its place (made
// exclusively, so that one that turns up meanwhile is not overwritten). Closing without
// `commit` removes the work file.

#include <string>
#include <string_view>

#include "platform/dos.h"

namespace install {

class StagedFile {
 public:
  // Over an existing file, the work file gets a free name of eight digits in its
  // directory, made exclusively, so that no file of the user's is ever taken for it.
  static platform::DosResult<StagedFile> create(platform::Dos& dos, std::string_view finalPath);
  // The work file has the name given, and is created or emptied.
  static platform::DosResult<StagedFile> createAs(platform::Dos& dos, std::string_view finalPath,
                                                   std::string_view workPath);

  // Owns no file (what a failed create leaves in its result).
  StagedFile() = default;
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  platform::FileHandle handle() const { return handle_; }
  // All of `bytes`, or DiskFull when the disk took fewer.
  platform::DosError write(std::string_view bytes);
  // Closes the work file and puts it in the final file's place in one step. On a failure
  // (a read-only final file, which DOS would not create over, gives AccessDenied) the work
  // file is removed and the final file is as it was.
  platform::DosError commit();
  // Closes and removes the work file.
  void abandon();

 private:
  StagedFile(platform::Dos& dos, std::string finalPath, std::string workPath, platform::FileHandle handle);

  platform::Dos* dos_ = nullptr;
  std::string finalPath_;
  std::string workPath_;
  platform::FileHandle handle_ = 0;
  bool open_ = false;
};

}  // namespace install
