#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/dos/dos_stamp.h"
#include "platform/dos/tests/dos_test_drive.h"
#include "platform/virtual/file_size_limit.h"

namespace platform {
namespace {

using DosFileCopy = DosDriveTest;

// What a copy gave, for comparing: "none", a count, or "error N".
std::string outcome(const std::optional<DosResult<size_t>>& copied) {
  if (!copied) return "none";
  if (!*copied) return "error " + std::to_string(dosErrorNumber(copied->error()));
  return std::to_string(**copied);
}

// The host copies from where each file stands, moves both on, comes back short only at the
// source's end, and the copy is dated as DOS dates a write.
TEST_F(DosFileCopy, CopiesFromWhereEachFileStandsAndDatesTheCopy) {
  c.write("FROM.DAT", "0123456789");
  const FileHandle source = opened("FROM.DAT");
  const FileHandle copy = created("TO.DAT");
  dos->seek(source, 2, SeekOrigin::Start);
  dos->write(copy, "XY");
  clock.advanceMs(3 * 60 * 1000);
  const DosStamp now = packStamp(clock.date(), clock.time());
  EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 5)), "5");
  EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 100)), "3");
  EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 100)), "0");
  EXPECT_EQ(dos->close(copy), DosError::None);
  dos->close(source);
  EXPECT_EQ(c.read("TO.DAT"), "XY23456789");
  struct stat info {};
  ASSERT_EQ(stat(c.file("TO.DAT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, hostTimeOfStamp(now).tv_sec);
}

// Where the host cannot copy, nothing is copied and the caller reads and writes instead:
// a port or NUL at either end, a handle open the other way, a handle that is not open.
TEST_F(DosFileCopy, LeavesWhatTheHostCannotCopyToReadsAndWrites) {
  devices.setPresent(Port::LPT1, true);
  c.write("FROM.DAT", "bytes");
  c.write("TO.DAT", "");
  const FileHandle file = opened("FROM.DAT");
  const FileHandle readOnly = opened("TO.DAT");
  const FileHandle writeOnly = opened("TO.DAT", OpenMode::Write);
  const FileHandle nul = opened("NUL", OpenMode::ReadWrite);
  const FileHandle port = opened("LPT1", OpenMode::Write);
  const struct {
    const char* label;
    FileHandle source;
    FileHandle copy;
  } cases[] = {
      {"to NUL", file, nul},
      {"from NUL", nul, writeOnly},
      {"to a port", file, port},
      {"to a read handle", file, readOnly},
      {"from a write handle", writeOnly, writeOnly},
      {"not open", file, 19},
  };
  for (const auto& test : cases)
    EXPECT_EQ(outcome(dos->copyFileBytes(test.source, test.copy, 5)), "none") << test.label;
  EXPECT_EQ(devices.port(Port::LPT1).output, "");
  EXPECT_EQ(c.read("TO.DAT"), "");
  EXPECT_EQ(readAll(file), "bytes");
}

// A large copy goes another way inside the host after its first megabyte: the same bytes,
// the same counts, pieces that end mid-way and a last one that comes back short.
TEST_F(DosFileCopy, ALargeCopyGivesTheSameBytesInPieces) {
  std::string bytes(3 * 1024 * 1024 + 77, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 5);
  c.write("FROM.DAT", bytes);
  const FileHandle source = opened("FROM.DAT");
  const FileHandle copy = created("TO.DAT");
  EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 2500000)), "2500000");
  EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 8000000)), std::to_string(bytes.size() - 2500000));
  EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 8000000)), "0");
  EXPECT_EQ(dos->close(copy), DosError::None);
  EXPECT_TRUE(c.read("TO.DAT") == bytes);
}

TEST_F(DosFileCopy, AFullDiskIsDiskFull) {
  const std::string diskFull = "error " + std::to_string(dosErrorNumber(DosError::DiskFull));
  const struct {
    size_t fileBytes;
    size_t limit;
  } cases[] = {{3000, 2000}, {3 * 1024 * 1024, 2 * 1024 * 1024}};
  for (const auto& test : cases) {
    c.write("FROM.DAT", std::string(test.fileBytes, 'x'));
    const FileHandle source = opened("FROM.DAT");
    const FileHandle copy = created("TO.DAT");
    {
      const FileSizeLimit full(test.limit);
      EXPECT_EQ(outcome(dos->copyFileBytes(source, copy, 8 * 1024 * 1024)), diskFull) << test.fileBytes;
    }
    dos->close(copy);
    dos->close(source);
  }
}

// Room asked for and not written is the disk's again once the file is closed; the file
// keeps the length and date its writes give it.
TEST_F(DosFileCopy, RoomNotUsedIsGivenBackAtTheClose) {
  const FileHandle copy = created("TO.DAT");
  EXPECT_EQ(dos->reserveRoom(copy, 64 * 1024 * 1024), DosError::None);
  dos->write(copy, "bytes");
  clock.advanceMs(3 * 60 * 1000);
  dos->write(copy, "!");
  const DosStamp written = packStamp(clock.date(), clock.time());
  EXPECT_EQ(dos->close(copy), DosError::None);
  struct stat info {};
  ASSERT_EQ(stat(c.file("TO.DAT").c_str(), &info), 0);
  EXPECT_EQ(c.read("TO.DAT"), "bytes!");
  EXPECT_LT(info.st_blocks * 512, 1024 * 1024);
  EXPECT_EQ(info.st_mtime, hostTimeOfStamp(written).tv_sec);
}

}  // namespace
}  // namespace platform
