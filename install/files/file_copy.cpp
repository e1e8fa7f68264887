#include "install/files/file_copy.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "install/files/disk_retry.h"
#include "install/files/file_errors.h"
#include "install/files/floppy_letter.h"
#include "install/files/path_text.h"
#include "install/files/staged_file.h"
#include "install/run_panels.h"

namespace install {
namespace {

using platform::DosError;

// Larger than the PC's 2048 bytes: on the host a copy in such small pieces takes three
// times as long, and the bytes that arrive are the same.
constexpr size_t COPY_BUFFER_SIZE = 128 * 1024;
// What the host copies at a time where it copies by itself: large, for few calls, and a
// run that is ended from outside is still given up within a few milliseconds.
constexpr size_t HOST_COPY_PIECE = 8 * 1024 * 1024;

struct CopyEnds {
  std::string source;
  std::string destination;
  std::optional<int> sourceFloppy;
  std::optional<int> destinationFloppy;
};

uint16_t sourcePanelCode(DosError error) {
  const bool missing = error == DosError::FileNotFound || error == DosError::PathNotFound;
  return missing ? PANEL_FILE_NOT_FOUND : filePanelCode(error);
}

platform::FileHandle openSource(InstallRun& run, const std::string& source) {
  for (;;) {
    const platform::DosResult<platform::FileHandle> opened = run.machine.dos.open(source, platform::OpenMode::Read);
    if (opened) return *opened;
    const uint16_t code = sourcePanelCode(opened.error());
    if (showInstallPanel(run, code, source) != ANSWER_RETRY) quitInstall(run);
    changeDiskForRetry(run, code, source);
  }
}

// Whether to go on: false when the user keeps the destination.
bool mayOverwrite(InstallRun& run, platform::FileHandle input, const std::string& destination) {
  if (!canBeRead(run.machine.dos, destination)) return true;
  const uint16_t answer = showInstallPanel(run, PANEL_FILE_EXISTS, destination);
  if (answer == ANSWER_QUIT) quitInstall(run);
  if (answer == ANSWER_YES) return true;
  run.machine.dos.close(input);
  return false;
}

// The host's own copy, where it can make it: done, failed, or nothing where it cannot (the
// bytes are then read and written from where the files stand). Between two floppy letters
// each piece goes between letter changes instead, as on the PC; with one, that letter is
// made the active one first.
std::optional<DosError> copyByHost(platform::Dos& dos, platform::FileHandle input, StagedFile& output,
                                   const CopyEnds& ends) {
  if (ends.sourceFloppy && ends.destinationFloppy) return std::nullopt;
  activateFloppyLetter(dos, ends.sourceFloppy ? ends.sourceFloppy : ends.destinationFloppy);
  for (;;) {
    const std::optional<platform::DosResult<size_t>> copied =
        dos.copyFileBytes(input, output.handle(), HOST_COPY_PIECE);
    if (!copied) return std::nullopt;
    if (!*copied) return copied->error();
    if (**copied < HOST_COPY_PIECE) return DosError::None;
  }
}

// A read that comes back short has met the end of the file, as DOS reads do.
DosError copyBytes(platform::Dos& dos, platform::FileHandle input, StagedFile& output, const CopyEnds& ends) {
  if (const std::optional<DosError> byHost = copyByHost(dos, input, output, ends)) return *byHost;
  std::vector<uint8_t> buffer(COPY_BUFFER_SIZE);
  for (size_t count = buffer.size(); count == buffer.size();) {
    activateFloppyLetter(dos, ends.sourceFloppy);
    const platform::DosResult<size_t> read = dos.read(input, buffer);
    if (!read) return read.error();
    count = *read;
    activateFloppyLetter(dos, ends.destinationFloppy);
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), count);
    if (const DosError error = output.write(bytes); error != DosError::None) return error;
  }
  return DosError::None;
}

// The first attempt's file. The user is asked only where a file is there already: a name
// that is free costs no look of its own. None when the user keeps that file.
std::optional<platform::DosResult<StagedFile>> firstOutput(InstallRun& run, platform::FileHandle input,
                                                           const CopyEnds& ends, bool askOverwrite) {
  std::set<std::string>& swept = run.state.sweptDirectories;
  platform::DosResult<StagedFile> output =
      StagedFile::create(run.machine.dos, ends.destination, swept, HeldName::Refuse);
  if (output || output.error() != DosError::FileExists) return output;
  if (askOverwrite && !mayOverwrite(run, input, ends.destination)) return std::nullopt;
  return StagedFile::create(run.machine.dos, ends.destination, swept, HeldName::Replace);
}

// One attempt; the destination is untouched unless it succeeds.
DosError copyOnce(platform::Dos& dos, platform::FileHandle input, const CopyEnds& ends,
                  platform::DosResult<StagedFile> output) {
  if (!output) return output.error();
  if (const DosError error = copyBytes(dos, input, output.value(), ends); error != DosError::None) return error;
  if (const DosError error = dos.carryDateAndExecutePermission(input, output->handle()); error != DosError::None) {
    return error;
  }
  return output.value().commit();
}

}  // namespace

CopyOutcome copyFile(InstallRun& run, std::string_view source, std::string_view destination, bool askOverwrite) {
  CopyEnds ends{collapseDoubledBackslashes(source), collapseDoubledBackslashes(destination), {}, {}};
  ends.sourceFloppy = floppyLetterOf(ends.source);
  ends.destinationFloppy = floppyLetterOf(ends.destination);
  const platform::FileHandle input = openSource(run, ends.source);
  std::optional<platform::DosResult<StagedFile>> first = firstOutput(run, input, ends, askOverwrite);
  if (!first) return CopyOutcome::Kept;
  platform::Dos& dos = run.machine.dos;
  // Once the question is behind, a retry takes the place of whatever is there.
  for (DosError error = copyOnce(dos, input, ends, std::move(*first)); error != DosError::None;
       error = copyOnce(dos, input, ends,
                        StagedFile::create(dos, ends.destination, run.state.sweptDirectories, HeldName::Replace))) {
    if (showInstallPanel(run, filePanelCode(error), ends.destination) != ANSWER_RETRY) {
      dos.close(input);
      quitInstall(run);
    }
    changeDiskForRetry(run, filePanelCode(error), ends.destination);
    // Again from the start of the source.
    dos.seek(input, 0, platform::SeekOrigin::Start);
  }
  dos.close(input);
  return CopyOutcome::Copied;
}

bool canBeRead(platform::Dos& dos, std::string_view path) {
  const platform::DosResult<platform::FileHandle> opened = dos.open(path, platform::OpenMode::Read);
  if (!opened) return false;
  dos.close(*opened);
  return true;
}

}  // namespace install
