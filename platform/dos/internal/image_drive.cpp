#include "platform/dos/internal/image_drive.h"

#include <unistd.h>

#include <algorithm>

#include "platform/dos/internal/dos_disk_free.h"
#include "platform/startup_error.h"

namespace platform {
namespace {

constexpr uint8_t GIVEN_ATTRIBUTES = attr::READ_ONLY | attr::HIDDEN | attr::SYSTEM;
constexpr uint32_t WORD_LIMIT = 65535;

// The volume's path of a name in a directory: "DOCS\README.TXT".
std::string volumePath(const DirectoryPath& directory, std::string_view name = {}) {
  std::string path;
  for (const std::string& part : directory) path += part + "\\";
  return path + std::string(name);
}

DirEntry entryOf(const fat::Entry& entry) {
  return DirEntry{entry.name(), entry.attributes, entry.isDirectory() ? 0 : entry.size,
                  DosStamp{entry.date, entry.time}};
}

// The name as a search pattern meets it; a first byte stored as 05 stands for E5.
NameFields searchedFields(const fat::Entry& entry) {
  NameFields fields = entry.fields;
  if (static_cast<uint8_t>(fields[0]) == fat::E5_STAND_IN) fields[0] = static_cast<char>(fat::DELETED_MARK);
  return fields;
}

// A label as the label check compares it: blanks dropped, upper case.
std::string labelKey(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != ' ') kept += upperAscii(c);
  }
  return kept;
}

std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

ImageDrive::ImageDrive(const std::vector<std::string>& images, bool readOnly, const std::string& variable) {
  for (const std::string& path : images) {
    fat::OpenOptions options;
    options.readOnly = readOnly;
    fat::OpenOutcome opened = fat::Volume::open(path, options);
    if (!opened.volume) throw StartupError(variable + "=\"" + path + "\": " + opened.error);
    disks_.push_back(std::make_shared<ImageDisk>(ImageDisk{path, std::move(opened.volume), 0, {}, false}));
  }
}

DosError ImageDrive::committed(DosError changed) {
  if (changed != DosError::None) return changed;
  return disks_[current_]->commit();
}

// Asked before each use of the drive, so this is where a disk another program changed
// is read again: one that no longer holds a FAT volume is not ready, as a disk that the
// drive cannot read, until it reads again.
DosError ImageDrive::ready(const DirectoryPath& /*wanted*/) const {
  ImageDisk& disk = *disks_[current_];
  if (access(disk.path.c_str(), R_OK) != 0) return DosError::DriveNotReady;
  if (disk.openFiles == 0) disk.readAgain();
  return disk.unreadable ? DosError::DriveNotReady : DosError::None;
}

DosError ImageDrive::directoryThere(const DirectoryPath& directory) const {
  const DosResult<std::vector<fat::Listed>> listed = volume().list(volumePath(directory));
  return listed.error();
}

DosResult<std::optional<DirEntry>> ImageDrive::find(const DirectoryPath& directory, const std::string& name) const {
  const DosResult<fat::Listed> found = volume().find(volumePath(directory, name));
  if (found.error() == DosError::FileNotFound) return std::optional<DirEntry>{};
  if (!found) return found.error();
  return std::optional<DirEntry>(entryOf(found->entry));
}

DosResult<std::vector<DirEntry>> ImageDrive::search(const DirectoryPath& directory, const NameFields& pattern) const {
  const DosResult<std::vector<fat::Listed>> listed = volume().list(volumePath(directory));
  if (!listed) return listed.error();
  std::vector<DirEntry> entries;
  for (const fat::Listed& item : *listed) {
    if (!item.entry.isLabel() && fieldsMatch(pattern, searchedFields(item.entry))) {
      entries.push_back(entryOf(item.entry));
    }
  }
  return entries;
}

DosResult<std::unique_ptr<DriveFile>> ImageDrive::open(const DirectoryPath& directory, const std::string& name,
                                                       OpenMode) {
  const DosResult<fat::Listed> found = volume().find(volumePath(directory, name));
  if (!found) return found.error();
  return std::unique_ptr<DriveFile>(std::make_unique<ImageFile>(disks_[current_], found->where));
}

DosResult<std::unique_ptr<DriveFile>> ImageDrive::create(const DirectoryPath& directory, const std::string& name,
                                                         uint8_t attributes, CreateKind kind) {
  const std::string path = volumePath(directory, name);
  const uint8_t given = attributes & GIVEN_ATTRIBUTES;
  DosResult<fat::Listed> found = volume().find(path);
  if (found && kind == CreateKind::New) return DosError::FileExists;
  if (found) {
    // Emptied, it takes the attributes given, as a new file does.
    if (const DosError e = volume().truncate(found->where, 0); e != DosError::None) return e;
    if (const DosError e = volume().setAttributes(path, given | attr::ARCHIVE); e != DosError::None) return e;
    return std::unique_ptr<DriveFile>(std::make_unique<ImageFile>(disks_[current_], found->where));
  }
  const DosResult<fat::EntryRef> made = volume().create(path, given);
  if (!made) return made.error();
  return std::unique_ptr<DriveFile>(std::make_unique<ImageFile>(disks_[current_], *made, true));
}

DosError ImageDrive::remove(const DirectoryPath& directory, const std::string& name) {
  return committed(volume().remove(volumePath(directory, name)));
}

DosError ImageDrive::rename(const DirectoryPath& fromDirectory, const std::string& fromName,
                            const DirectoryPath& toDirectory, const std::string& toName, bool replacing) {
  const std::string from = volumePath(fromDirectory, fromName);
  const std::string to = volumePath(toDirectory, toName);
  if (replacing && volume().find(to)) return committed(volume().replace(from, to));
  return committed(volume().rename(from, to));
}

DosError ImageDrive::makeDirectory(const DirectoryPath& directory, const std::string& name, DosStamp now) {
  return committed(volume().makeDirectory(volumePath(directory, name), now));
}

DosError ImageDrive::removeDirectory(const DirectoryPath& directory, const std::string& name) {
  return committed(volume().removeDirectory(volumePath(directory, name)));
}

DirEntry ImageDrive::label() const {
  const DosResult<std::vector<fat::Listed>> root = volume().list("");
  if (root) {
    for (const fat::Listed& item : *root) {
      if (item.entry.isLabel()) {
        return DirEntry{item.entry.name(), attr::VOLUME_LABEL, 0, DosStamp{item.entry.date, item.entry.time}};
      }
    }
  }
  return DirEntry{"", attr::VOLUME_LABEL, 0, {}};
}

DosError ImageDrive::setLabel(std::string_view label, DosStamp now) { return committed(volume().setLabel(label, now)); }

// The disk's own figures, as DOS read them from it.
DosResult<DiskFree> ImageDrive::diskFree(std::optional<uint64_t> reportedFree) const {
  const fat::Geometry& g = volume().geometry();
  if (reportedFree) return allocationFigures(*reportedFree, uint64_t{g.clusterCount()} * g.clusterBytes());
  return DiskFree{
      static_cast<uint16_t>(g.sectorsPerCluster), static_cast<uint16_t>(std::min(volume().freeClusters(), WORD_LIMIT)),
      static_cast<uint16_t>(g.bytesPerSector), static_cast<uint16_t>(std::min(g.clusterCount(), WORD_LIMIT))};
}

DosResult<std::string> ImageDrive::hostPath(const DirectoryPath&, const std::string&) const {
  return DosError::InvalidFunction;
}

// Every image of the set: a file still open on one that is out of the drive was written
// there.
DosError ImageDrive::handOver() {
  DosError first = DosError::None;
  for (const auto& disk : disks_) {
    const DosError error = disk->commit();
    if (first == DosError::None) first = error;
  }
  return first;
}

// A child may have changed an image that has files open here: those stay open on their
// entries, as a DOS's own open files do across a program it runs.
void ImageDrive::takeBack() {
  for (const auto& disk : disks_) disk->readAgain();
}

void ImageDrive::changeDisk(std::string_view wantedLabel) {
  size_t chosen = (current_ + 1) % disks_.size();
  const std::string wanted = labelKey(wantedLabel);
  for (size_t i = 0; i < disks_.size() && !wanted.empty(); ++i) {
    if (labelKey(disks_[i]->volume->label()) == wanted) chosen = i;
  }
  current_ = chosen;
}

std::string ImageDrive::unsavedChanges() const {
  for (const auto& disk : disks_) {
    if (!disk->problem.empty()) return disk->problem;
  }
  return {};
}

std::string ImageDrive::diskInDrive() const {
  if (disks_.size() < 2) return {};
  return fileName(disks_[current_]->path) + " (" + std::to_string(current_ + 1) + " of " +
         std::to_string(disks_.size()) + ")";
}

}  // namespace platform
