#pragma once
// A file written beside the place it is meant for and put there only once it is whole:
// until then the file at that place, if any, stays as it was, and the place holds nothing
// at all where there was nothing, so that a run killed in the middle never leaves part of
// a file under its real name. A write that fails, a close without `commit` and an
// exception on its way out all remove the work file.
//
// A new file on a drive that can make files without a name is one until it is whole
// (Dos::createUnnamed), so there is nothing to remove when the run ends; elsewhere, and
// for a file that replaces another, the work file is a named one.
//
// Work files are named ZTWORKnn.TMP (two digits): the product's "ZT" with what the file
// is, a name no file of the product has, and one a user can type at any shell. A run has
// one work file at a time, so one of that exact name found in a directory where a new one
// is to be made was left by a run that was killed, and is removed.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace install {

// What `create` does where the final name is held by something already.
enum class HeldName : uint8_t {
  Replace,  // the work begins, for `commit` to replace it
  Refuse,   // FileExists, and nothing is made: the caller may ask first
};

class StagedFile {
 public:
  // The work file gets the first free work name in the final file's directory, made
  // exclusively, so that no file of the user's is ever taken for it. Where the final name
  // was free, `commit` never replaces a file that turns up there meanwhile. Work files a
  // killed run left in that directory go first, unless `swept` says this run has done so.
  static platform::DosResult<StagedFile> create(platform::Dos& dos, std::string_view finalPath,
                                                std::set<std::string>& swept, HeldName held);
  // The work file has the name given, and is created or emptied; `commit` replaces the
  // final file.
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
  // (a read-only final file, which DOS would not create over, or a file that turned up
  // under a name that was free, gives AccessDenied) the work file is removed and the final
  // file is as it was.
  platform::DosError commit();
  // Closes and removes the work file (nothing once it is in its place).
  void abandon();

 private:
  StagedFile(platform::Dos& dos, std::string finalPath, std::string workPath, platform::FileHandle handle,
             bool replaces);
  static platform::DosResult<StagedFile> createNamed(platform::Dos& dos, std::string_view finalPath,
                                                     const std::string& directory, bool replaces);

  platform::Dos* dos_ = nullptr;
  std::string finalPath_;
  std::string workPath_;  // empty for a file without a name
  platform::FileHandle handle_ = 0;
  bool replaces_ = false;  // a file was at the final name when the work began
  bool open_ = false;      // the handle is open
  bool pending_ = false;   // the work file is there and not yet in its place
};

}  // namespace install
