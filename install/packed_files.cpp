/*
 * Unpacks a packed file's members into a directory, taking its settings from one Extraction
 * record. The path is tidied and probed first; an Extractor then opens the file, prepares the
 * decoder and, for each stored name, shows it, settles the overwrite question, logs it if it is to
 * be written and expands its stream. A bad name, a damaged stream or a writer failure ends the
 * loop with a panel code, leaving earlier members in place.
 */
#include "install/packed_files.h"

#include "install/lzw_codes.h"
#include "install/lzw_decoder.h"
#include "install/member_name.h"
#include "install/member_writer.h"
#include "install/packed_container.h"
#include "install/packed_reader.h"
#include "install/panels.h"

namespace install {
namespace {

constexpr size_t SHOWN_NAME_LENGTH = 12;

// The search resumes at the same index after an erase, so a longer run shrinks to one: three
// backslashes become two, are found again and become one.
std::string collapsedBackslashes(std::string path) {
  for (size_t at = path.find("\\\\"); at != std::string::npos; at = path.find("\\\\", at)) path.erase(at, 1);
  return path;
}

std::string directoryWithBackslash(const std::string& directory) {
  std::string collapsed = collapsedBackslashes(directory);
  if (collapsed.empty() || collapsed.back() != '\\') collapsed += '\\';
  return collapsed;
}

void showName(InstallRun& run, const NameShow& show, const std::string& name) {
  if (show.column == 0 || show.row == 0) return;
  run.screen.setColours(show.fore, show.back);
  run.screen.writeAt(show.column, show.row, std::string(SHOWN_NAME_LENGTH, ' '));
  run.screen.writeAt(show.column, show.row, std::string_view(name).substr(0, SHOWN_NAME_LENGTH));
}

// A packed file that is not there ends the installation, unless the user tries again.
void requirePackedFile(InstallRun& run, const std::string& path) {
  for (;;) {
    // The open is only a probe, closed at once; the Extractor opens the file again for reading.
    // Whatever made it fail, the panel shown is the one for a file not found.
    const auto opened = run.machine.dos.open(path, platform::OpenMode::Read);
    if (opened) {
      run.machine.dos.close(*opened);
      return;
    }
    if (showInstallPanel(run, platform::dosErrorNumber(platform::DosError::FileNotFound), path) != ANSWER_RETRY) {
      quitInstall(run);
    }
  }
}

// The member's file made, or the user's choice to keep the old one: true to write it.
bool createAsked(InstallRun& run, MemberWriter& writer, const std::string& path, bool ask) {
  for (;;) {
    const uint16_t answer = showInstallPanel(run, writer.createMember(path, ask), path);
    switch (answer) {
      case ANSWER_NONE:
        return true;
      case ANSWER_NO:
        return false;
      case ANSWER_YES:
        // The user has agreed, so the next createMember must not return 226 for this file again.
        ask = false;
        break;
      case ANSWER_QUIT:
        quitInstall(run);
      default:
        break;
    }
  }
}

// One extraction: the packed file open, the decoder's tables held, one member written at
// a time.
class Extractor {
 public:
  Extractor(InstallRun& run, const Extraction& extraction)
      : run_(run), extraction_(extraction), reader_(run.machine.dos), writer_(run.machine.dos),
        destination_(directoryWithBackslash(extraction.destinationDir)) {}
  ~Extractor() { lzwEnd(decoder_); }
  Extractor(const Extractor&) = delete;
  Extractor& operator=(const Extractor&) = delete;

  uint16_t run(const std::string& archivePath) {
    if (const uint16_t error = reader_.openPacked(archivePath)) return error;
    const int setUp = lzwBegin(decoder_, MAX_WIDTH);
    if (setUp != LZW_READY) return static_cast<uint16_t>(setUp);
    for (;;) {
      const StoredName stored = readStoredName(reader_);
      if (stored.read == NameRead::EndOfFile) return 0;
      if (stored.read == NameRead::Cut) return PANEL_PACKED_FILE_DAMAGED;
      const std::optional<std::string> name = memberFileName(stored.name);
      if (!name) return PANEL_PACKED_FILE_DAMAGED;
      if (const uint16_t failure = extractMember(*name)) return failure;
    }
  }

 private:
  uint16_t extractMember(const std::string& name) {
    showName(run_, extraction_.show, name);
    const std::string path = destination_ + name;
    const bool writing = createAsked(run_, writer_, path, extraction_.askOverwrite);
    // An empty logLine means logging is off, and calling an empty std::function would throw.
    if (writing && extraction_.logLine) extraction_.logLine("Extracted file: " + path);
    DiscardingSink discarded;
    const LzwOutcome outcome = lzwExpand(decoder_, reader_, writing ? static_cast<ByteSink&>(writer_) : discarded);
    if (outcome != LzwOutcome::Complete) {
      // The staged file is dropped, so no half-expanded member stays; the damage code is returned
      // instead of closeMember's result.
      writer_.closeMember(true);
      return PANEL_PACKED_FILE_DAMAGED;
    }
    return writer_.closeMember(!writing);
  }

  InstallRun& run_;
  // Held by reference: the Extraction must outlive the Extractor, which it does because
  // extractArchive uses the Extractor within one statement.
  const Extraction& extraction_;
  PackedReader reader_;
  MemberWriter writer_;
  LzwDecoder decoder_;
  const std::string destination_;
};

}  // namespace

uint16_t extractArchive(InstallRun& run, const Extraction& extraction) {
  const std::string archivePath = collapsedBackslashes(extraction.archivePath);
  requirePackedFile(run, archivePath);
  return Extractor(run, extraction).run(archivePath);
}

}  // namespace install
