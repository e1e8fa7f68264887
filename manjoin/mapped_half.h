#pragma once
// A half of the manual read where the host keeps it, mapped a window at a time, so that
// its bytes are scanned and copied out once instead of first being read into a buffer.
// Lines are taken exactly as the console's DOS text reader takes them. The half is read
// to the length it had when it was opened; a half cut short on the host meanwhile is a
// read error, never bytes it no longer has. Whole lines stay in their window until the
// half slides on or closes, and the half says so first, so that an output may write them
// from the window itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "manjoin/manual_merge.h"
#include "platform/dos/dos.h"

namespace manjoin {

class MappedHalf : public ManualLines {
 public:
  // The half, or nothing where it cannot be mapped (a file on a disk image, ...): the
  // caller reads it instead. Failures to open are DOS's, as the reader's open gives them.
  static platform::DosResult<std::unique_ptr<MappedHalf>> open(platform::Dos& dos, std::string_view path,
                                                               size_t windowBytes);
  ~MappedHalf() override;
  MappedHalf(const MappedHalf&) = delete;
  MappedHalf& operator=(const MappedHalf&) = delete;

  bool readLine(std::string_view& line) override;
  std::string_view readWholeLines(bool& pageEnd) override;
  bool wholeLinesStay() const override { return true; }
  // Called before a window goes, while whatever points into it still reads: the output
  // writes its pending pieces. Nothing clears it.
  void beforeRelease(std::function<void()> release) { beforeRelease_ = std::move(release); }
  // Failures, here and in reads, throw RuntimeFailure naming the half.
  void close();
  // A read error once the half holds fewer bytes than it was opened with, whether or not
  // the lost ones were read since: bytes handed out from a window may be gone with them.
  void throwIfCut() const;
  // The half's length when it was opened.
  uint32_t length() const { return length_; }

 private:
  struct Window;
  MappedHalf(platform::Dos& dos, platform::FileHandle handle, std::string_view path, uint32_t length,
             size_t windowBytes);
  const uint8_t* at() const { return window_.data() + cursor_; }
  size_t rest() const { return window_.size() - cursor_; }
  uint64_t position() const { return windowStart_ + cursor_; }
  // Drops the window, once whoever points into it is told.
  void release();
  // A window from `from` on; nothing where the host will not map it.
  std::optional<platform::FileBytes> map(uint64_t from);
  // The next window from where the half stands; false at its end.
  bool slide();
  bool lineCutByWindowEnd() const;
  // Ends the merge with a read error once bytes handed out turn out to be lost.
  void throwIfShrunk() const;

  platform::Dos& dos_;
  platform::FileHandle handle_;
  std::string path_;
  bool open_ = true;
  uint32_t length_;
  size_t windowBytes_;
  platform::FileBytes window_;
  uint64_t windowStart_ = 0;
  size_t cursor_ = 0;
  std::string spill_;  // a line that runs on past the end of a window
  std::function<void()> beforeRelease_;
};

}  // namespace manjoin
