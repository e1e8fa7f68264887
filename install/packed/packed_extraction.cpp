/*
 * Turns one packed file into separate files in a destination directory, a member at a time. It
 * first insists on a readable packed file; then a short-lived Extractor opens it, sets the decoder
 * up once and loops over stored name, file name, overwrite question, expansion and close. Reader,
 * decoder and writer serve all members in turn, and the packed bytes are read strictly forward, so
 * a stream has to be expanded to its end before the next name can be read. The first failure ends
 * the loop and goes back as a panel code.
 */
#include "install/packed/packed_extraction.h"

#include <optional>

#include "install/files/action_log.h"
#include "install/files/file_copy.h"
#include "install/files/name_display.h"
#include "install/files/path_text.h"
#include "install/packed/lzw_codes.h"
#include "install/packed/lzw_decoder.h"
#include "install/packed/member_writer.h"
#include "install/packed/packed_container.h"
#include "install/packed/packed_reader.h"
#include "install/run_panels.h"

namespace install {
namespace {

std::string directoryWithBackslash(const std::string& directory) {
  std::string collapsed = collapseDoubledBackslashes(directory);
  if (collapsed.empty() || collapsed.back() != '\\') collapsed += '\\';
  return collapsed;
}

// A packed file that is not there ends the installation, unless the user tries again.
void requirePackedFile(InstallRun& run, const std::string& path) {
  while (!canBeRead(run.machine.dos, path)) {
    if (showInstallPanel(run, PANEL_FILE_NOT_FOUND, path) != ANSWER_RETRY) quitInstall(run);
  }
}

// The member's file made, or the user's choice to keep the old one: true to write it.
bool createAsked(InstallRun& run, MemberWriter& writer, const std::string& path, bool ask) {
  // Whatever createMember returns goes to the panel, and the answer steers the loop: yes turns the
  // question off and tries again, while an answer with no case of its own tries again with `ask`
  // as it was.
  for (;;) {
    const uint16_t answer = showInstallPanel(run, writer.createMember(path, ask), path);
    switch (answer) {
      case ANSWER_NONE: return true;
      case ANSWER_NO: return false;
      case ANSWER_YES: ask = false; break;
      case ANSWER_QUIT: quitInstall(run);
      default: break;
    }
  }
}

// One extraction: the packed file open, the decoder's tables held, one member written at
// a time.
class Extractor {
 public:
  Extractor(InstallRun& run, const std::string& destinationDir, const NameDisplay& display, bool askOverwrite)
      : run_(run), reader_(run.machine.dos), writer_(run.machine.dos, run.state.sweptDirectories),
        destination_(directoryWithBackslash(destinationDir)), display_(display), askOverwrite_(askOverwrite) {}
  // Runs after an openPacked failure too, so lzwEnd has to accept a decoder that lzwBegin has not
  // prepared.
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
    showName(run_.screen, display_, name);
    const std::string path = destination_ + name;
    const bool writing = createAsked(run_, writer_, path, askOverwrite_);
    DiscardingSink discarded;
    // A member the user declines is expanded too, into a sink that drops it: reading its stream is
    // what brings the reader to the next stored name.
    const LzwOutcome outcome = lzwExpand(decoder_, reader_, writing ? static_cast<ByteSink&>(writer_) : discarded);
    if (outcome != LzwOutcome::Complete) {
      writer_.closeMember(true);
      return PANEL_PACKED_FILE_DAMAGED;
    }
    const uint16_t failure = writer_.closeMember(!writing);
    // Logged only once whole and in place: a member removed again was never extracted.
    if (writing && failure == 0) logLine(run_, "Extracted file: " + path);
    return failure;
  }

  InstallRun& run_;
  PackedReader reader_;
  MemberWriter writer_;
  LzwDecoder decoder_;
  const std::string destination_;
  const NameDisplay display_;
  const bool askOverwrite_;
};

}  // namespace

uint16_t extractArchive(InstallRun& run, const std::string& archivePath, const std::string& destinationDir,
                        const NameDisplay& display, bool askOverwrite) {
  const std::string packed = collapseDoubledBackslashes(archivePath);
  requirePackedFile(run, packed);
  return Extractor(run, destinationDir, display, askOverwrite).run(packed);
}

}  // namespace install
