// The file steps: the copy and edit blocks, text files written, deleted and tested, and
// the action log.
#include <set>
#include <string>
#include <vector>

#include "install/files/action_log.h"
#include "install/files/copy_block.h"
#include "install/files/edit_block.h"
#include "install/files/file_copy.h"
#include "install/files/file_errors.h"
#include "install/files/path_text.h"
#include "install/files/plain_files.h"
#include "install/files/staged_file.h"
#include "install/packed/packed_extraction.h"
#include "install/run_panels.h"
#include "install/steps/step_table.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

using platform::DosError;

void stepCopyBlock(InstallRun& run) { runCopyBlock(run, &extractArchive); }

void stepEditBlock(InstallRun& run) { runEditBlock(run); }

void stepOpenLog(InstallRun& run) { openLog(run, run.reader.nextText()); }

// The first operand is the number of lines and that many texts follow it; a count of 0 gives an
// empty list, from which `writeLines` makes an empty file.
std::vector<std::string> lineTexts(InstallRun& run) {
  const int count = run.reader.nextOperand();
  std::vector<std::string> lines;
  for (int line = 0; line < count; ++line) lines.push_back(run.reader.nextText());
  return lines;
}

// The file is put in place only once all its lines are written: a failure leaves an old
// file of that name as it was.
DosError writeLines(platform::Dos& dos, const std::string& name, const std::vector<std::string>& lines,
                    std::set<std::string>& swept) {
  platform::DosResult<StagedFile> file = StagedFile::create(dos, name, swept, HeldName::Replace);
  if (!file) return file.error();
  for (const std::string& line : lines) {
    // Each line ends in CR LF, the last one too. A failed write returns before `commit`, so the
    // work file never takes the final file's place.
    if (const DosError error = file.value().write(line + "\r\n"); error != DosError::None) return error;
  }
  return file.value().commit();
}

// The lines are read only after the question about an existing file is settled, so an answer of no
// leaves their operands unread. Any answer but quit and no goes on to replace the file.
void stepWriteTextFile(InstallRun& run) {
  const std::string name = withoutBlanks(run.reader.nextText());
  if (canBeRead(run.machine.dos, name)) {
    const uint16_t answer = showInstallPanel(run, PANEL_FILE_EXISTS, name);
    if (answer == ANSWER_QUIT) quitInstall(run);
    if (answer == ANSWER_NO) return;
  }
  const std::vector<std::string> lines = lineTexts(run);
  // Each retry starts again from a new work file, with the lines already read from the operands.
  // The loop ends only when the file is in place or the user quits.
  for (DosError error = writeLines(run.machine.dos, name, lines, run.state.sweptDirectories); error != DosError::None;
       error = writeLines(run.machine.dos, name, lines, run.state.sweptDirectories)) {
    if (showInstallPanel(run, filePanelCode(error), "") == ANSWER_QUIT) quitInstall(run);
  }
}

// Only what opens for reading is deleted; what is missing or refused is no concern.
void deleteIfThere(platform::Dos& dos, const std::string& path) {
  if (canBeRead(dos, path)) dos.remove(path);
}

void stepDeleteFiles(InstallRun& run) {
  const std::string text = run.reader.nextText();
  platform::Dos& dos = run.machine.dos;
  // Only a star makes the text a pattern; without one it is taken as a single path, even if it
  // holds a question mark.
  if (text.find('*') == std::string::npos) {
    deleteIfThere(dos, text);
    return;
  }
  // The matches are bare names, so the pattern's directory is put before each; it must bring its
  // own separator, since none is added here.
  const std::string directory = platform::splitAtName(text).directory;
  for (const std::string& name : plainFilesMatching(dos, text)) deleteIfThere(dos, directory + name);
}

// The flag keeps this answer for a later CALL_IF_EXISTS. A file that is there but cannot be opened
// for reading counts as missing.
void stepTestFileExists(InstallRun& run) { run.state.existsFlag = canBeRead(run.machine.dos, run.reader.nextText()); }

constexpr StepRow ROWS[] = {
    {Opcode::COPY_BEGIN, stepCopyBlock},     {Opcode::MODIFY_BEGIN, stepEditBlock},
    {Opcode::OPEN_LOG, stepOpenLog},         {Opcode::WRITE_TEXT_FILE, stepWriteTextFile},
    {Opcode::DELETE_FILES, stepDeleteFiles}, {Opcode::TEST_FILE_EXISTS, stepTestFileExists},
};

}  // namespace

std::span<const StepRow> fileSteps() { return ROWS; }

}  // namespace install
