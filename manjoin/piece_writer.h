#pragma once
// The joined manual written as pieces that the host gathers into the file (Dos::writeGather),
// so that whole lines a mapped half holds go from its window to the file in one copy. Lines
// the merge ends itself, and whole lines of a half read through a buffer, are copied into a
// small buffer of the writer's own. A short write means the disk is full, as the tools'
// run-time library reported it.

#include <string>
#include <string_view>
#include <vector>

#include "manjoin/manual_merge.h"
#include "manjoin/mapped_half.h"
#include "platform/dos/dos.h"

namespace manjoin {

class PieceWriter : public ManualOutput {
 public:
  struct Sizes {
    size_t batchBytes;   // pending bytes that make a write
    size_t batchPieces;  // pending pieces that make a write
    size_t bufferBytes;  // the writer's own buffer
  };

  // Takes over an open handle of the file `path`; close() writes what is pending and
  // closes it.
  PieceWriter(platform::Dos& dos, platform::FileHandle handle, std::string_view path, Sizes sizes);
  ~PieceWriter() override;
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;

  // A mapped half, which outlives the writer, whose lines are written in place: what is
  // pending goes before it lets a window go, and a write is good only if the half holds
  // all its bytes before and after it.
  void watch(MappedHalf& half);

  void writeLine(std::string_view line) override;
  void writeWholeLines(std::string_view lines) override;
  void writeLinesInPlace(std::string_view lines) override;
  // Failures throw RuntimeFailure: a watched half cut short is its read error, a short
  // write "Disk full" naming the file.
  void flush();
  void close();

 private:
  // The bytes as the next piece, or as more of the last one where they continue it.
  void keep(std::string_view bytes);
  void copy(std::string_view bytes);
  void flushWhenFull();
  void throwIfAHalfIsCut() const;

  platform::Dos& dos_;
  platform::FileHandle handle_;
  std::string path_;
  bool open_ = true;
  Sizes sizes_;
  std::string buffer_;  // never grows past its first capacity, so pieces in it stay put
  std::vector<std::string_view> pieces_;
  size_t pendingBytes_ = 0;
  std::vector<MappedHalf*> halves_;
};

}  // namespace manjoin
