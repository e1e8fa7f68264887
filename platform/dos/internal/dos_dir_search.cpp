/*
 * Steps through directory entries that were gathered beforehand, and matches a drive's volume
 * label against a search pattern as if it were one more entry.
 */
#include "platform/dos/internal/dos_dir_search.h"

#include <algorithm>

namespace platform {

DirSearch::DirSearch(std::vector<DirEntry> entries, DosError error) : entries_(std::move(entries)), error_(error) {
  // An empty list counts as an error, so None implies at least one entry.
  if (error_ == DosError::None && entries_.empty()) error_ = DosError::FileNotFound;
}

DosError DirSearch::next() {
  // After a failure or the end, a further step reports NoMoreFiles, even where the constructor
  // left another error.
  if (error_ != DosError::None) return error_ = DosError::NoMoreFiles;
  if (++index_ >= entries_.size()) error_ = DosError::NoMoreFiles;
  return error_;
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
