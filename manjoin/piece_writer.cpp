#include "manjoin/piece_writer.h"

#include "console/dos_failure.h"
#include "platform/runtime_failure.h"

namespace manjoin {

PieceWriter::PieceWriter(platform::Dos& dos, platform::FileHandle handle, std::string_view path, Sizes sizes)
    : dos_(dos), handle_(handle), path_(path), sizes_(sizes) {
  buffer_.reserve(sizes_.bufferBytes);
  pieces_.reserve(sizes_.batchPieces);
}

PieceWriter::~PieceWriter() {
  for (MappedHalf* half : halves_) half->beforeRelease(nullptr);
  // Only after a failure: what could not be written stays unwritten, the handle is freed.
  if (open_) dos_.close(handle_);
}

void PieceWriter::watch(MappedHalf& half) {
  halves_.push_back(&half);
  half.beforeRelease([this] { flush(); });
}

void PieceWriter::writeLine(std::string_view line) {
  copy(line);
  copy("\r\n");
}

void PieceWriter::writeWholeLines(std::string_view lines) { copy(lines); }

void PieceWriter::writeLinesInPlace(std::string_view lines) {
  keep(lines);
  flushWhenFull();
}

void PieceWriter::keep(std::string_view bytes) {
  if (bytes.empty()) return;
  pendingBytes_ += bytes.size();
  if (!pieces_.empty() && pieces_.back().data() + pieces_.back().size() == bytes.data()) {
    pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + bytes.size());
    return;
  }
  pieces_.push_back(bytes);
}

void PieceWriter::copy(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > sizes_.bufferBytes) flush();
  if (bytes.size() > sizes_.bufferBytes) {
    // Too long for the buffer: written from where it is, before the next read moves it.
    keep(bytes);
    flush();
    return;
  }
  const size_t at = buffer_.size();
  buffer_.append(bytes);
  keep(std::string_view(buffer_).substr(at));
  flushWhenFull();
}

void PieceWriter::flushWhenFull() {
  if (pendingBytes_ >= sizes_.batchBytes || pieces_.size() >= sizes_.batchPieces) flush();
}

void PieceWriter::throwIfAHalfIsCut() const {
  for (const MappedHalf* half : halves_) half->throwIfCut();
}

void PieceWriter::flush() {
  if (pieces_.empty()) return;
  // Bytes of a half cut short on the host are gone from its window, even those read.
  throwIfAHalfIsCut();
  const platform::DosResult<size_t> written = dos_.writeGather(handle_, pieces_);
  // Cut short while the host wrote from it, a half gave zeros or nothing: its read error.
  throwIfAHalfIsCut();
  if (console::valueOrThrow(written, path_) < pendingBytes_) {
    throw platform::RuntimeFailure(platform::RuntimeCondition::DiskFull, path_);
  }
  pieces_.clear();
  buffer_.clear();
  pendingBytes_ = 0;
}

void PieceWriter::close() {
  if (!open_) return;
  flush();
  open_ = false;
  console::throwOnDosError(dos_.close(handle_), path_);
}

}  // namespace manjoin
