#include "install/files/copy_block.h"

#include <string>
#include <vector>

#include "install/files/action_log.h"
#include "install/files/block_members.h"
#include "install/files/disk_retry.h"
#include "install/files/file_copy.h"
#include "install/files/file_errors.h"
#include "install/files/name_display.h"
#include "install/files/path_text.h"
#include "install/files/plain_files.h"
#include "install/run_panels.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

using platform::DosError;

// Longer destination paths than this are passed over, as on the PC.
constexpr size_t DESTINATION_LIMIT = 80;
constexpr char ASK_IF_DIRECTORY_EXISTS = '!';
constexpr char NEVER_ASK_OVERWRITE = ';';

// A volume label of more than eight characters comes back from the label search split like
// a file name, "ZORTA330._2": that full stop in ninth place is not part of it.
constexpr size_t SPLIT_STOP = 8;

// The label of `drive` ("A:"), found by a label search of its root; empty when it has none.
std::string volumeLabel(platform::Dos& dos, std::string_view drive) {
  const platform::DirSearch search = dos.findFirst(std::string(drive) + "*.*", platform::attr::VOLUME_LABEL);
  if (!search.found()) return {};
  std::string label = search.entry().name;
  if (label.size() > SPLIT_STOP && label[SPLIT_STOP] == '.') label.erase(SPLIT_STOP, 1);
  return label;
}

struct CopyBlockState {
  ExtractArchive extract = nullptr;
  std::string sourceLabel;
  std::string destinationDir;
  NameDisplay display;
  bool askOverwrite = true;
  bool askIfDirExists = false;
  bool labelChecked = false;
};

std::string pathText(InstallRun& run) { return withoutBlanks(platform::upperAscii(run.reader.nextText())); }

bool removeFirst(std::string& text, char mark) {
  const size_t at = text.find(mark);
  if (at == std::string::npos) return false;
  text.erase(at, 1);
  return true;
}

// A drive's root or the current directory ("C:", "C:\", "", "\") is always there.
bool namesRootOrCurrent(std::string_view directory) {
  const size_t colon = directory.find(':');
  const std::string_view rest = colon == std::string_view::npos ? directory : directory.substr(colon + 1);
  return rest.find_first_not_of('\\') == std::string_view::npos;
}

// DOS answers "access denied" both for a directory that is there and for one it may not
// make; only a search tells them apart.
bool isThere(platform::Dos& dos, const std::string& directory, DosError made) {
  if (made != DosError::AccessDenied) return false;
  if (namesRootOrCurrent(directory)) return true;
  std::string path = directory;
  while (path.ends_with('\\')) path.pop_back();
  const platform::DirSearch search = dos.findFirst(path, platform::attr::DIRECTORY);
  return search.found() && (search.entry().attributes & platform::attr::DIRECTORY) != 0;
}

// Every level up to the last, then the last; failures of the levels (the drive "C:", a
// level that is there) are no concern.
DosError makeLevels(platform::Dos& dos, const std::string& directory) {
  for (size_t at = directory.find('\\'); at != std::string::npos; at = directory.find('\\', at + 1)) {
    dos.makeDirectory(directory.substr(0, at));
  }
  return dos.makeDirectory(directory);
}

void makeDestination(InstallRun& run, const CopyBlockState& block) {
  platform::Dos& dos = run.machine.dos;
  const std::string& directory = block.destinationDir;
  const DosError first = dos.makeDirectory(directory);
  if (first == DosError::AccessDenied && block.askIfDirExists &&
      showInstallPanel(run, PANEL_DIRECTORY_EXISTS, directory) != ANSWER_YES) {
    quitInstall(run);
  }
  DosError last = makeLevels(dos, directory);
  bool created = first == DosError::None || last == DosError::None;
  // A drive that is missing or a directory that cannot be made is told, not passed over:
  // the copies after it would have nowhere to go.
  while (!created && !isThere(dos, directory, last)) {
    if (showInstallPanel(run, filePanelCode(last), directory) != ANSWER_RETRY) quitInstall(run);
    changeDiskForRetry(run, filePanelCode(last), directory);
    last = makeLevels(dos, directory);
    created = last == DosError::None;
  }
  logLine(run, (created ? "Created directory: " : "Directory exists: ") + directory);
}

void checkLabel(InstallRun& run, CopyBlockState& block, const std::string& text) {
  if (block.sourceLabel.empty() || block.labelChecked) return;
  const std::string drive = (text.find(':') != std::string::npos ? text : run.machine.dos.currentPath()).substr(0, 2);
  while (withoutBlanks(volumeLabel(run.machine.dos, drive)) != block.sourceLabel) {
    if (showInstallPanel(run, PANEL_LABEL_MISMATCH, block.sourceLabel) != ANSWER_RETRY) quitInstall(run);
    // Where the drive holds a set of disk images, the user has put in the one asked for.
    run.machine.dos.changeDisk(platform::upperAscii(drive[0]) - 'A', block.sourceLabel);
  }
  block.labelChecked = true;
}

void copyOne(InstallRun& run, const CopyBlockState& block, const std::string& directory, const std::string& name) {
  if (block.destinationDir.size() + name.size() > DESTINATION_LIMIT) return;
  showName(run.screen, block.display, name);
  const std::string destination = block.destinationDir + "\\" + name;
  // Logged when the user kept the file there too; a copy that fails never returns here.
  copyFile(run, directory + name, destination, block.askOverwrite);
  logLine(run, "Copied file: " + destination);
}

void memberSourceLabel(InstallRun& run, CopyBlockState& block) {
  block.sourceLabel = withoutBlanks(run.reader.nextText());
}

void memberShowNameAt(InstallRun& run, CopyBlockState& block) {
  block.display.column = run.reader.nextOperand();
  block.display.row = run.reader.nextOperand();
  block.display.fore = run.reader.nextOperand();
  block.display.back = run.reader.nextOperand();
}

void memberDestDir(InstallRun& run, CopyBlockState& block) {
  block.askIfDirExists = false;
  std::string directory = collapseDoubledBackslashes(pathText(run));
  if (removeFirst(directory, ASK_IF_DIRECTORY_EXISTS)) block.askIfDirExists = true;
  if (removeFirst(directory, NEVER_ASK_OVERWRITE)) block.askOverwrite = false;
  block.destinationDir = std::move(directory);
  makeDestination(run, block);
}

void memberCopyFiles(InstallRun& run, CopyBlockState& block) {
  const std::string text = pathText(run);
  checkLabel(run, block, text);
  const platform::DirectoryAndName parts = platform::splitAtName(text);
  const std::vector<std::string> names =
      text.find('*') != std::string::npos ? plainFilesMatching(run.machine.dos, text) : std::vector{parts.name};
  for (const std::string& name : names) copyOne(run, block, parts.directory, name);
}

void memberExtractArchive(InstallRun& run, CopyBlockState& block) {
  const std::string text = pathText(run);
  checkLabel(run, block, text);
  const std::string name = platform::splitAtName(text).name;
  if (block.destinationDir.size() + name.substr(0, name.find('.')).size() > DESTINATION_LIMIT) return;
  showName(run.screen, block.display, name);
  for (;;) {
    const uint16_t result = block.extract(run, text, block.destinationDir, block.display, block.askOverwrite);
    const uint16_t answer = showInstallPanel(run, result, name);
    if (answer == ANSWER_QUIT) quitInstall(run);
    if (answer != ANSWER_RETRY) return;
    changeDiskForRetry(run, result, text);
  }
}

constexpr std::array MEMBERS = {
    BlockMember<CopyBlockState>{Opcode::SOURCE_LABEL, memberSourceLabel},
    BlockMember<CopyBlockState>{Opcode::SHOW_NAME_AT, memberShowNameAt},
    BlockMember<CopyBlockState>{Opcode::DEST_DIR, memberDestDir},
    BlockMember<CopyBlockState>{Opcode::COPY_FILES, memberCopyFiles},
    BlockMember<CopyBlockState>{Opcode::EXTRACT_ARCHIVE, memberExtractArchive},
};

}  // namespace

void runCopyBlock(InstallRun& run, ExtractArchive extract) {
  CopyBlockState block;
  block.extract = extract;
  runBlockMembers(run, Opcode::COPY_END, MEMBERS, block);
}

}  // namespace install
