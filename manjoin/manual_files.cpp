/*
 * Opens a half either mapped or through the text reader, and gives the merge the same ManualLines
 * interface for both.
 */
#include "manjoin/manual_files.h"

#include "console/dos_failure.h"

namespace manjoin {
namespace {

constexpr uint8_t FORM_FEED = '\f';

}  // namespace

bool ReaderLines::readLine(std::string_view& line) { return reader_.readLineView(line); }

std::string_view ReaderLines::readWholeLines(bool& pageEnd) {
  const console::DosTextReader::CrLfRun run = reader_.readCrLfRun(FORM_FEED);
  pageEnd = run.stopped;
  return run.lines;
}

HalfInput::HalfInput(platform::Dos& dos, std::string_view path, size_t windowBytes, size_t bufferBytes)
    : reader_(dos, bufferBytes) {
  auto mapped = MappedHalf::open(dos, path, windowBytes);
  console::throwOnDosError(mapped ? platform::DosError::None : mapped.error(), path);
  mapped_ = std::move(*mapped);
  // The open can succeed with a null pointer, which means no mapping rather than an error; the
  // reader then takes over.
  if (mapped_) return;
  console::throwOnDosError(reader_.open(path), path);
  // readerLines_ refers to reader_ in this same object, so a HalfInput must stay where it was
  // built.
  readerLines_.emplace(reader_);
}

ManualLines& HalfInput::lines() {
  if (mapped_) return *mapped_;
  return *readerLines_;
}

void HalfInput::close() {
  if (mapped_) mapped_->close();
  reader_.close();
}

}  // namespace manjoin
