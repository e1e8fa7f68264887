/*
 * Creates the temporary manual and later swaps it for the target. A non-empty path_ means the file
 * is still to be removed: create() sets it, keep() and discard() empty it. The file must be closed
 * and complete before putInPlace.
 */
#include "manjoin/output_placement.h"

namespace manjoin {

using platform::DosError;

namespace {

constexpr int LAST_NUMBERED_EXTENSION = 99;

// "$$$" first, as the program always named it; then "$01" to "$99".
std::string temporaryExtension(int attempt) {
  if (attempt == 0) return "$$$";
  // Attempt 7 gives "$07" and attempt 42 gives "$42".
  return std::string{'$', static_cast<char>('0' + attempt / 10), static_cast<char>('0' + attempt % 10)};
}

std::string inTargetDirectory(const TargetPaths& target, const std::string& name) {
  return target.atRoot() ? target.drivePrefix + name : target.targetDir() + "\\" + name;
}

}  // namespace

platform::DosResult<platform::FileHandle> TemporaryManual::create(const TargetPaths& target) {
  for (int attempt = 0; attempt <= LAST_NUMBERED_EXTENSION; ++attempt) {
    const std::string path = inTargetDirectory(target, "ZORTASW." + temporaryExtension(attempt));
    const auto created = dos_.createNew(path);
    // Set on success alone, so discard() cannot remove a file that already held the name.
    if (created) path_ = path;
    if (created.error() != DosError::FileExists) return created;
  }
  return DosError::FileExists;
}

void TemporaryManual::discard() {
  if (path_.empty()) return;
  dos_.remove(path_);
  path_.clear();
}

Placement putInPlace(platform::Dos& dos, std::string_view temporary, std::string_view target) {
  Placement placement;
  const DosError removed = dos.remove(target);
  if (removed == DosError::None) {
    placement.oldRemoved = true;
  } else if (removed != DosError::FileNotFound) {
    // With the old file still in place the rename is not tried.
    placement.error = removed;
    return placement;
  }
  placement.error = dos.rename(temporary, target);
  return placement;
}

}  // namespace manjoin
