#pragma once
// A file in a host directory, open on its descriptor.

#include "platform/dos/internal/drive.h"
#include "platform/dos/internal/local_times.h"

namespace platform {

class HostFile : public DriveFile {
 public:
  // `unnamed`: made with O_TMPFILE, named only by closeAs.
  // `times` outlives the file.
  HostFile(int descriptor, LocalTimes& times, bool unnamed = false)
      : descriptor_(descriptor), times_(times), unnamed_(unnamed) {}
  ~HostFile() override;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  DosResult<size_t> read(std::span<uint8_t> buffer) override;
  // A full host disk shows as a short count, not as an error.
  DosResult<size_t> write(std::string_view bytes) override;
  DosResult<uint32_t> seek(int64_t offset, SeekOrigin origin) override;
  DosResult<uint32_t> length() override;
  DosResult<DosStamp> stamp() override;
  int hostDescriptor() const override { return descriptor_; }
  DosError reserveRoom(uint64_t bytes) override;
  uint32_t executeBits() override;
  DosResult<FileMarks> marks() override;
  DosError close(std::optional<DosStamp> stamp) override;
  DosError closeAs(std::optional<DosStamp> stamp, const std::string& hostPath) override;

 private:
  void giveBackRoom();
  DosError applyStamp(std::optional<DosStamp> stamp);

  int descriptor_;
  LocalTimes& times_;
  bool unnamed_;
  bool roomReserved_ = false;  // blocks past the end may be held, to be given back
};

}  // namespace platform
