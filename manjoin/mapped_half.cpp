#include "manjoin/mapped_half.h"

#include <algorithm>

#include "console/crlf_lines.h"
#include "console/dos_failure.h"
#include "console/windowed_line.h"
#include "platform/runtime_failure.h"

namespace manjoin {
namespace {

constexpr uint8_t FORM_FEED = '\f';

}  // namespace

platform::DosResult<std::unique_ptr<MappedHalf>> MappedHalf::open(platform::Dos& dos, std::string_view path,
                                                                  size_t windowBytes) {
  const auto opened = dos.open(path, platform::OpenMode::Read);
  if (!opened) return opened.error();
  const auto length = dos.length(*opened);
  if (!length) {
    dos.close(*opened);
    return length.error();
  }
  std::unique_ptr<MappedHalf> half(new MappedHalf(dos, *opened, path, *length, windowBytes));
  // An empty half maps nothing, yet is read all the same.
  if (*length == 0) return half;
  auto first = half->map(0);
  if (!first) return std::unique_ptr<MappedHalf>();
  half->window_ = std::move(*first);
  return half;
}

MappedHalf::MappedHalf(platform::Dos& dos, platform::FileHandle handle, std::string_view path, uint32_t length,
                       size_t windowBytes)
    : dos_(dos), handle_(handle), path_(path), length_(length), windowBytes_(windowBytes) {}

MappedHalf::~MappedHalf() {
  if (open_) dos_.close(handle_);
}

void MappedHalf::close() {
  throwIfShrunk();
  release();
  if (!open_) return;
  open_ = false;
  console::throwOnDosError(dos_.close(handle_), path_);
}

bool MappedHalf::slide() {
  const uint64_t from = position();
  if (from >= length_) return false;
  throwIfShrunk();
  // The old window goes first, so that no more than one is ever held.
  release();
  auto mapped = map(from);
  // The half held these bytes when it was opened.
  if (!mapped) throw platform::RuntimeFailure(platform::DosError::ReadFault, path_);
  window_ = std::move(*mapped);
  windowStart_ = from;
  cursor_ = 0;
  return true;
}

void MappedHalf::release() {
  if (beforeRelease_ && window_.size() > 0) beforeRelease_();
  window_ = platform::FileBytes();
}

std::optional<platform::FileBytes> MappedHalf::map(uint64_t from) {
  const size_t count = static_cast<size_t>(std::min<uint64_t>(windowBytes_, length_ - from));
  return dos_.mapFileBytes(handle_, from, count);
}

bool MappedHalf::lineCutByWindowEnd() const {
  if (windowStart_ + window_.size() >= length_) return false;
  // No line end before the window's, or a CR as its last byte that an LF may follow.
  const size_t stop = console::firstLineBreak(std::string_view(reinterpret_cast<const char*>(at()), rest()));
  return stop + 1 >= rest();
}

// Checked at each line: the fault only, the length at each write (throwIfCut).
void MappedHalf::throwIfShrunk() const {
  if (window_.faulted()) throw platform::RuntimeFailure(platform::DosError::ReadFault, path_);
}

void MappedHalf::throwIfCut() const {
  throwIfShrunk();
  if (!open_) return;
  const platform::DosResult<uint32_t> now = dos_.length(handle_);
  if (!now || *now < length_) throw platform::RuntimeFailure(platform::DosError::ReadFault, path_);
}

std::string_view MappedHalf::readWholeLines(bool& pageEnd) {
  pageEnd = false;
  throwIfShrunk();
  if (rest() == 0 && !slide()) return {};
  console::CrLfLines run = console::wholeCrLfLines(at(), rest(), FORM_FEED);
  // A line cut by the window's end begins the next window.
  if (run.end == 0 && cursor_ > 0 && lineCutByWindowEnd() && slide()) {
    run = console::wholeCrLfLines(at(), rest(), FORM_FEED);
  }
  throwIfShrunk();
  const std::string_view lines(reinterpret_cast<const char*>(at()), run.end);
  cursor_ += run.end;
  pageEnd = run.stopped;
  return lines;
}

// The mapping as a window on the half, slid on once it is used up; bytes lost from under it
// are told as soon as a line's have been looked at.
struct MappedHalf::Window {
  MappedHalf& half;
  const uint8_t* at() const { return half.at(); }
  size_t rest() const { return half.rest(); }
  void advance(size_t count) { half.cursor_ += count; }
  bool more() { return half.slide(); }
  void scanned() const { half.throwIfShrunk(); }
};

bool MappedHalf::readLine(std::string_view& line) {
  throwIfShrunk();
  return console::takeWindowedLine(Window{*this}, spill_, line);
}

}  // namespace manjoin
