/*
 * Splits a target such as "C:\A\B" at its backslashes, then walks the growing path level by level.
 * Changing into a level is the test for its existence, and a level reported as missing is made.
 * The question comes up at the first level at most, and each way out goes through one closure that
 * puts the drive and directory back.
 */
#include "manjoin/target_directories.h"

#include "console/yes_no.h"

namespace manjoin {

using platform::DosError;

namespace {

// The longer question has 27 characters against 17, so it starts five columns further left (21,
// not 26) and both share the same middle.
bool askToCreate(console::Console& console, int row, size_t levelCount) {
  auto& screen = console.screen();
  console::Flag escaped = console::FALSE_FLAG;
  if (levelCount == 1) {
    screen.locate(row + 2, 26);
    return console::askYesNo(console, "Create Directory?", console::FALSE_FLAG, console::FALSE_FLAG, escaped) !=
           console::FALSE_FLAG;
  }
  screen.locate(row + 2, 21);
  return console::askYesNo(console, "Create Directory structure?", console::FALSE_FLAG, console::FALSE_FLAG, escaped) !=
         console::FALSE_FLAG;
}

// DOS says "path not found" for a missing level; a lookup on some hosts says "file not found".
bool missingPath(DosError error) { return error == DosError::PathNotFound || error == DosError::FileNotFound; }

}  // namespace

DirectoryLevels splitTargetDirectory(std::string_view targetDir) {
  DirectoryLevels split;
  size_t at = targetDir.find('\\');
  split.root = std::string(targetDir.substr(0, at));
  while (at != std::string_view::npos) {
    const size_t next = targetDir.find('\\', at + 1);
    split.levels.emplace_back(targetDir.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
    at = next;
  }
  return split;
}

DirectoryOutcome makeTargetDirectories(console::Console& console, std::string_view targetDir) {
  platform::Dos& dos = console.machine.dos;
  const int row = console.screen().cursorRow();
  const int savedDrive = dos.currentDrive();
  const std::string savedPath = dos.currentPath();
  // The walk below moves the current directory, so each return must pass through here. The cursor
  // goes back to the field's row unless the outcome is Ready.
  auto finish = [&](DirectoryOutcome outcome) {
    dos.setCurrentDrive(savedDrive);
    dos.changeDirectory(savedPath);
    if (outcome != DirectoryOutcome::Ready) console.screen().locate(row, 1);
    return outcome;
  };

  const DirectoryLevels split = splitTargetDirectory(targetDir);
  std::string path = split.root;
  for (size_t level = 0; level < split.levels.size(); ++level) {
    // For "C:\" the root "C:" and its one empty level give "C:\" again, which is the root
    // directory.
    path += "\\" + split.levels[level];
    const DosError changed = dos.changeDirectory(path);
    if (!missingPath(changed)) continue;  // there, or a failure the dialogue does not judge
    // When the first level is missing, those below it are missing too, so one yes covers them all.
    if (level == 0 && !askToCreate(console, row, split.levels.size())) return finish(DirectoryOutcome::Declined);
    if (dos.makeDirectory(path) != DosError::None) return finish(DirectoryOutcome::CannotCreate);
  }
  return finish(DirectoryOutcome::Ready);
}

}  // namespace manjoin
