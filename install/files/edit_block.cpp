#include "install/files/edit_block.h"

#include <optional>

#include "install/files/action_log.h"
#include "install/files/block_members.h"
#include "install/files/disk_retry.h"
#include "install/files/file_copy.h"
#include "install/files/file_errors.h"
#include "install/files/path_text.h"
#include "install/files/staged_file.h"
#include "install/files/whole_line_reader.h"
#include "install/run_panels.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

using platform::DosError;

constexpr size_t LIST_LIMIT = 6;
constexpr std::string_view LINE_END = "\r\n";
constexpr char TEXT_END = 26;  // Ctrl-Z

void addTo(std::vector<std::string>& list, std::string text) {
  if (list.size() < LIST_LIMIT) list.push_back(std::move(text));
}

void memberAddLineTop(InstallRun& run, EditBlockState& edit) { addTo(edit.topLines, run.reader.nextText()); }
void memberAddLineBottom(InstallRun& run, EditBlockState& edit) { addTo(edit.bottomLines, run.reader.nextText()); }
void memberDisableMatching(InstallRun& run, EditBlockState& edit) {
  addTo(edit.disablePatterns, platform::upperAscii(run.reader.nextText()));
}
void memberBackupName(InstallRun& run, EditBlockState& edit) { edit.backupName = run.reader.nextText(); }
void memberDisablePrefix(InstallRun& run, EditBlockState& edit) { edit.disablePrefix = run.reader.nextText(); }
void memberModifyFile(InstallRun& run, EditBlockState& edit) { edit.file = withoutBlanks(run.reader.nextText()); }
void memberPathAdd(InstallRun& run, EditBlockState& edit) { edit.pathAddition = run.reader.nextText(); }

constexpr std::array MEMBERS = {
    BlockMember<EditBlockState>{Opcode::ADD_LINE_TOP, memberAddLineTop},
    BlockMember<EditBlockState>{Opcode::DISABLE_MATCHING, memberDisableMatching},
    BlockMember<EditBlockState>{Opcode::BACKUP_NAME, memberBackupName},
    BlockMember<EditBlockState>{Opcode::ADD_LINE_BOTTOM, memberAddLineBottom},
    BlockMember<EditBlockState>{Opcode::DISABLE_PREFIX, memberDisablePrefix},
    BlockMember<EditBlockState>{Opcode::MODIFY_FILE, memberModifyFile},
    BlockMember<EditBlockState>{Opcode::PATH_ADD, memberPathAdd},
};

// The line upper-cased without its blanks, and one blank after it: a pattern matches
// however the line spaces its words, and a pattern ending in a blank only at its end.
std::string keyOf(const std::string& line) { return withoutBlanks(platform::upperAscii(line)) + " "; }

bool isSearchPathLine(const std::string& key) { return key.starts_with("SETPATH") || key.starts_with("PATH"); }

// The text of a DOS file ends at its first Ctrl-Z, as DOS and the viewer read it: lines up
// to the mark, the text before it the last line (a CR there is its line end), and nothing
// after it.
class TextLines {
 public:
  TextLines(platform::Dos& dos, platform::FileHandle handle) : lines_(dos, handle) {}

  std::optional<std::string> next() {
    if (marked_) return std::nullopt;
    std::optional<std::string> line = lines_.next();
    if (!line) return line;
    const size_t mark = line->find(TEXT_END);
    if (mark == std::string::npos) return line;
    marked_ = true;
    line->resize(mark);
    if (line->ends_with('\r')) line->pop_back();
    if (line->empty()) return std::nullopt;
    return line;
  }
  bool marked() const { return marked_; }
  DosError error() const { return lines_.error(); }

 private:
  WholeLineReader lines_;
  bool marked_ = false;
};

// The lines go to the work file as they are made; their log lines wait until the file is
// in place, so that an edit that failed is not logged. The first failure stops the rewrite.
class Rewrite {
 public:
  explicit Rewrite(StagedFile& work) : work_(work) {}

  DosError added(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      note("Added line: " + line);
      if (const DosError error = write(line); error != DosError::None) return error;
    }
    return DosError::None;
  }

  DosError write(const std::string& line) { return work_.write(line + std::string(LINE_END)); }
  // A file that ended at a Ctrl-Z ends at one again, after the bottom lines.
  DosError endText() { return work_.write(std::string(1, TEXT_END)); }
  void note(std::string text) { logged_.push_back(std::move(text)); }
  const std::vector<std::string>& logged() const { return logged_; }

 private:
  StagedFile& work_;
  std::vector<std::string> logged_;
};

DosError rewriteLines(const EditBlockState& edit, TextLines& input, Rewrite& rewrite) {
  if (const DosError error = rewrite.added(edit.topLines); error != DosError::None) return error;
  while (const std::optional<std::string> line = input.next()) {
    const EditedLine edited = editLine(edit, *line);
    for (const std::string& before : edited.disabled) rewrite.note("Disable line: " + before);
    if (const DosError error = rewrite.write(edited.text); error != DosError::None) return error;
  }
  if (input.error() != DosError::None) return input.error();
  if (const DosError error = rewrite.added(edit.bottomLines); error != DosError::None) return error;
  return input.marked() ? rewrite.endText() : DosError::None;
}

platform::FileHandle openEdited(InstallRun& run, const std::string& path) {
  const platform::DosResult<platform::FileHandle> opened = run.machine.dos.open(path, platform::OpenMode::Read);
  if (opened) return *opened;
  showInstallPanel(run, PANEL_FILE_NOT_FOUND, platform::splitAtName(path).name);
  quitInstall(run);
}

// One pass from the work file's creation to the file replaced and the edit logged; the
// error of the step that failed, if any.
DosError rewriteOnce(InstallRun& run, const EditBlockState& edit, const std::string& workPath) {
  platform::Dos& dos = run.machine.dos;
  platform::DosResult<StagedFile> work = StagedFile::createAs(dos, edit.file, workPath);
  if (!work) {
    showInstallPanel(run, PANEL_ACCESS_DENIED, workPath);
    quitInstall(run);
  }
  const platform::FileHandle input = openEdited(run, edit.file);
  TextLines lines(dos, input);
  Rewrite rewrite(work.value());
  DosError error = rewriteLines(edit, lines, rewrite);
  // A batch file the host runs stays one it can run.
  if (error == DosError::None) dos.carryExecutePermission(input, work->handle());
  dos.close(input);
  if (error == DosError::None) error = work.value().commit();
  if (error != DosError::None) return error;
  logLine(run, "Modified file: " + edit.file);
  for (const std::string& line : rewrite.logged()) logLine(run, line);
  return DosError::None;
}

void backUp(InstallRun& run, const EditBlockState& edit, const std::string& directory) {
  if (edit.backupName.empty()) return;
  const std::string backup = directory + edit.backupName;
  copyFile(run, edit.file, backup, true);
  logLine(run, "Backup file: " + edit.file + " TO: " + backup);
}

}  // namespace

EditedLine editLine(const EditBlockState& edit, const std::string& line) {
  const std::string key = keyOf(line);
  EditedLine edited{line, {}};
  for (const std::string& pattern : edit.disablePatterns) {
    if (pattern.empty() || key.find(pattern) == std::string::npos) continue;
    edited.disabled.push_back(edited.text);
    edited.text = edit.disablePrefix + " " + edited.text;
  }
  if (!edit.pathAddition.empty() && isSearchPathLine(key)) {
    if (!edited.text.ends_with(';')) edited.text += ';';
    edited.text += edit.pathAddition + ";";
  }
  return edited;
}

void runEditBlock(InstallRun& run) {
  EditBlockState edit;
  runBlockMembers(run, Opcode::MODIFY_END, MEMBERS, edit);
  const std::string directory = platform::splitAtName(edit.file).directory;
  backUp(run, edit, directory);
  for (;;) {
    const DosError error = rewriteOnce(run, edit, directory + EDIT_WORK_FILE);
    if (error == DosError::None) return;
    if (showInstallPanel(run, filePanelCode(error), edit.file) != ANSWER_RETRY) quitInstall(run);
    changeDiskForRetry(run, filePanelCode(error), edit.file);
  }
}

}  // namespace install
