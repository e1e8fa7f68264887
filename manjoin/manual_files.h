#pragma once
// The halves as the merge sees them when they are files: a half mapped where the host keeps
// it, or else read through the console's DOS text reader, whole CR LF lines at a time where
// it can.

#include <memory>
#include <optional>
#include <string_view>

#include "console/dos_text_reader.h"
#include "manjoin/manual_merge.h"
#include "manjoin/mapped_half.h"

namespace manjoin {

class ReaderLines : public ManualLines {
 public:
  explicit ReaderLines(console::DosTextReader& reader) : reader_(reader) {}
  bool readLine(std::string_view& line) override;
  std::string_view readWholeLines(bool& pageEnd) override;

 private:
  console::DosTextReader& reader_;
};

// One half, open for the merge: mapped `windowBytes` at a time where it can be, read through
// a buffer of `bufferBytes` otherwise. A failure to open throws RuntimeFailure naming it.
class HalfInput {
 public:
  HalfInput(platform::Dos& dos, std::string_view path, size_t windowBytes, size_t bufferBytes);
  ManualLines& lines();
  // The half where it is mapped, or nothing.
  MappedHalf* mapped() { return mapped_.get(); }
  // The bytes the half brings to the manual, where it knows them (mapped): nothing else.
  uint64_t knownLength() const { return mapped_ ? mapped_->length() : 0; }
  void close();

 private:
  std::unique_ptr<MappedHalf> mapped_;
  console::DosTextReader reader_;
  std::optional<ReaderLines> readerLines_;
};

}  // namespace manjoin
