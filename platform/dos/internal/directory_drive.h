#pragma once
// A drive that is a host directory. Names resolve case-insensitively against the host's
// (dos_paths.h); a search gives them in byte order of their 8.3 names, "." and ".."
// first; host files carry no hidden, system or archive bits, so files are reported with
// ARCHIVE, and READ_ONLY when the owner may not write them. The volume label is the one
// the drive was mapped with.

#include "platform/dos/internal/dos_paths.h"
#include "platform/dos/internal/drive.h"
#include "platform/dos/internal/local_times.h"

namespace platform {

class DirectoryDrive : public Drive {
 public:
  // `tree` knows every drive's host directory; it and `times` outlive the drive.
  DirectoryDrive(HostTree& tree, LocalTimes& times, int drive, std::string label);

  DosError ready(const DirectoryPath& wanted) const override;
  std::optional<std::string> hostRoot() const override;
  DosError directoryThere(const DirectoryPath& directory) const override;
  DosResult<std::optional<DirEntry>> find(const DirectoryPath& directory, const std::string& name) const override;
  DosResult<std::vector<DirEntry>> search(const DirectoryPath& directory, const NameFields& pattern) const override;
  DosResult<std::unique_ptr<DriveFile>> open(const DirectoryPath& directory, const std::string& name,
                                             OpenMode mode) override;
  DosResult<std::unique_ptr<DriveFile>> create(const DirectoryPath& directory, const std::string& name,
                                               uint8_t attributes, CreateKind kind) override;
  DosResult<std::unique_ptr<DriveFile>> createUnnamed(const DirectoryPath& directory) override;
  DosError closeNamed(DriveFile& file, std::optional<DosStamp> stamp, const DirectoryPath& directory,
                      const std::string& name) override;
  DosError remove(const DirectoryPath& directory, const std::string& name) override;
  DosError rename(const DirectoryPath& fromDirectory, const std::string& fromName, const DirectoryPath& toDirectory,
                  const std::string& toName, bool replacing) override;
  DosError makeDirectory(const DirectoryPath& directory, const std::string& name, DosStamp now) override;
  DosError removeDirectory(const DirectoryPath& directory, const std::string& name) override;
  DirEntry label() const override;
  DosError setLabel(std::string_view label, DosStamp now) override;
  DosResult<DiskFree> diskFree(std::optional<uint64_t> reportedFree) const override;
  DosResult<std::string> hostPath(const DirectoryPath& directory, const std::string& name) const override;

 private:
  // A name in a host directory, and the host entry it stands for when there is one.
  struct HostName {
    std::string hostDirectory;
    std::string dosName;
    std::optional<HostEntry> entry;
    std::string hostPath() const { return joinHostPath(hostDirectory, entry ? entry->hostName : dosName); }
  };
  DosResult<HostName> hostName(const DirectoryPath& directory, const std::string& name) const;

  HostTree& tree_;
  LocalTimes& times_;
  int drive_;
  std::string label_;
  // Whether this process can name its unnamed files (through /proc), asked once.
  mutable std::optional<bool> namesUnnamed_;
};

}  // namespace platform
