#include "platform/dos/internal/dos_dir_search.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/dos_stamp.h"

namespace platform {
namespace {

constexpr uint8_t ASKED_FOR = attr::HIDDEN | attr::SYSTEM | attr::DIRECTORY;

uint32_t dosSize(off_t size) { return size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(size); }

DirEntry entryOf(std::string name, const struct stat& info) {
  DirEntry entry;
  entry.name = std::move(name);
  if (S_ISDIR(info.st_mode)) {
    entry.attributes = attr::DIRECTORY;
  } else {
    entry.attributes = attr::ARCHIVE;
    if ((info.st_mode & S_IWUSR) == 0) entry.attributes |= attr::READ_ONLY;
    entry.size = dosSize(info.st_size);
  }
  entry.stamp = stampOfHostTime(info.st_mtime);
  return entry;
}

void addDotEntries(const std::string& hostDirectory, const NameFields& pattern, std::vector<DirEntry>& entries) {
  const std::pair<const char*, std::string> dots[] = {{".", hostDirectory}, {"..", joinHostPath(hostDirectory, "..")}};
  for (const auto& [name, hostPath] : dots) {
    struct stat info {};
    if (fieldsMatch(pattern, nameFields(name)) && stat(hostPath.c_str(), &info) == 0) {
      entries.push_back(entryOf(name, info));
    }
  }
}

}  // namespace

DirSearch::DirSearch(std::vector<DirEntry> entries, DosError error) : entries_(std::move(entries)), error_(error) {
  if (error_ == DosError::None && entries_.empty()) error_ = DosError::FileNotFound;
}

DosError DirSearch::next() {
  if (error_ != DosError::None) return error_ = DosError::NoMoreFiles;
  if (++index_ >= entries_.size()) error_ = DosError::NoMoreFiles;
  return error_;
}

std::vector<DirEntry> directoryMatches(const HostTree& tree, const std::string& hostDirectory, bool root,
                                       const NameFields& pattern, uint8_t attributes) {
  std::vector<DirEntry> entries;
  if (!root && (attributes & attr::DIRECTORY) != 0) addDotEntries(hostDirectory, pattern, entries);
  for (const HostEntry& host : tree.list(hostDirectory, pattern)) {
    DirEntry entry = entryOf(host.dosName, host.info);
    if ((entry.attributes & ASKED_FOR & ~attributes) == 0) entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<DirEntry> labelMatches(std::string_view label, DosStamp stamp, const NameFields& pattern) {
  const std::string name = labelEntryName(label);
  if (name.empty()) return {};
  // The label's eleven characters are its name and extension fields as they stand.
  NameFields fields;
  fields.fill(' ');
  const std::string upper = upperAscii(label.substr(0, fields.size()));
  std::copy(upper.begin(), upper.end(), fields.begin());
  if (!fieldsMatch(pattern, fields)) return {};
  return {DirEntry{name, attr::VOLUME_LABEL, 0, stamp}};
}

}  // namespace platform
