#include "manjoin/manual_writing.h"

#include <optional>
#include <string>

#include "console/dos_failure.h"
#include "console/file_search.h"
#include "console/frame.h"
#include "manjoin/closing_screen.h"
#include "manjoin/manual_files.h"
#include "manjoin/manual_halves.h"
#include "manjoin/manual_merge.h"
#include "manjoin/output_placement.h"
#include "manjoin/piece_writer.h"
#include "platform/dos/dos_names.h"
#include "platform/runtime_failure.h"

namespace manjoin {

namespace {

// The halves are read straight through: mapped, a window holds the host's read-ahead and
// few enough pages that memory stays the same whatever their size; read, large reads save
// system calls. The manual goes out in writes of about a megabyte, of no more pieces than
// the host gathers in one: the lines wait between their scan and the host's copy, and
// larger batches fall out of the processor's cache first (2 MB measured 15 % slower). The
// buffer takes whole the runs of lines a half read through a buffer gives.
constexpr size_t MERGE_WINDOW_BYTES = 8 * 1024 * 1024;
constexpr size_t MERGE_READ_BUFFER_BYTES = 128 * 1024;
constexpr PieceWriter::Sizes MERGE_WRITE_SIZES{
    .batchBytes = 1024 * 1024, .batchPieces = 1024, .bufferBytes = 1024 * 1024};

void showProgressReport(ManjoinRun& run, const TargetPaths& target) {
  const auto& colours = run.console.colours;
  drawReportFrame(run.console, colours.normalFore, colours.normalBack, "Progress Report");
  console::printCentred(run.console, 6, 40, "Reading: " + std::string(ODD_HALF) + ", " + std::string(EVEN_HALF));
  console::printCentred(run.console, 7, 40, "and");
  console::printCentred(run.console, 8, 40, "Writing: " + target.targetFile());
}

// Merges into `temporary`; the failure, or nothing when the file was written whole.
std::optional<platform::RuntimeCondition> mergeInto(ManjoinRun& run, const TargetPaths& target,
                                                    TemporaryManual& temporary) {
  platform::Dos& dos = run.dos();
  try {
    HalfInput odd(dos, ODD_HALF, MERGE_WINDOW_BYTES, MERGE_READ_BUFFER_BYTES);
    HalfInput even(dos, EVEN_HALF, MERGE_WINDOW_BYTES, MERGE_READ_BUFFER_BYTES);
    const auto created = temporary.create(target);
    if (!created) return platform::conditionForDosError(created.error());
    // The manual is about the halves' length: its room asked for at once is found faster
    // than write by write. A disk without that much room is told by the writes, since the
    // manual may come out a little shorter than its halves.
    (void)dos.reserveRoom(*created, odd.knownLength() + even.knownLength());
    PieceWriter writer(dos, *created, temporary.path(), MERGE_WRITE_SIZES);
    for (HalfInput* half : {&odd, &even}) {
      if (half->mapped()) writer.watch(*half->mapped());
    }
    mergeManual(odd.lines(), even.lines(), writer, [&](int pageCount) {
      console::printCentred(run.console, 10, 40, "Processing page " + std::to_string(pageCount));
    });
    writer.close();
    odd.close();
    even.close();
    return std::nullopt;
  } catch (const platform::RuntimeFailure& failure) {
    return failure.condition();
  }
}

}  // namespace

void drawReportFrame(console::Console& console, int fore, int back, const std::string& title) {
  console::drawFrame(
      console,
      console::Frame{.left = 15, .right = 65, .top = 4, .bottom = 12, .fore = fore, .back = back, .title = title});
}

void writeJoinedManual(ManjoinRun& run, const TargetPaths& target) {
  showProgressReport(run, target);
  platform::Dos& dos = run.dos();
  TemporaryManual temporary(dos);
  const std::string file = target.targetFile();
  // Looked up before putInPlace can remove the old file; the failure screens need to know whether
  // there was one.
  const bool oldThere = console::fileExists(dos, file);
  if (const auto mergeFailure = mergeInto(run, target, temporary)) {
    // Discarded here rather than left to the destructor, which would not run until after the
    // closing screen's wait.
    temporary.discard();
    showNotWritten(run.console, target.targetDir(), WriteFailure{*mergeFailure, {}, oldThere});
  }
  // A copy, because keep() empties the path that keptAs is still taken from below.
  const std::string written = temporary.path();
  const Placement placement = putInPlace(dos, written, file);
  if (placement.error != platform::DosError::None) {
    WriteFailure failure{platform::conditionForDosError(placement.error), {}, oldThere};
    // The old manual is gone and the rename failed, so the temporary file must survive. If the
    // removal itself was refused, oldRemoved is false and the old manual still stands, so the new
    // one is discarded.
    if (placement.oldRemoved) {
      temporary.keep();
      failure.oldKept = false;
      failure.keptAs = platform::splitAtName(written).name;
    } else {
      temporary.discard();
    }
    showNotWritten(run.console, target.targetDir(), failure);
  }
  // The file now bears the target's name; keep() stops the destructor from removing anything under
  // the temporary one.
  temporary.keep();
  showCompleted(run.console, target.targetDir());
}

}  // namespace manjoin
