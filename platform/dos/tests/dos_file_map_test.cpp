#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/dos/tests/dos_test_drive.h"

namespace platform {
namespace {

using DosFileMap = DosDriveTest;

std::string textOf(const FileBytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Any offset maps, not only a page's start, and the handle stays where it stood.
TEST_F(DosFileMap, MapsTheBytesAskedForAndLeavesThePositionAlone) {
  std::string text;
  while (text.size() < 10000) text += "line " + std::to_string(text.size()) + "\r\n";
  c.write("HALF.DOC", text);
  const FileHandle file = opened("HALF.DOC");
  dos->seek(file, 3, SeekOrigin::Start);
  const std::optional<FileBytes> mapped = dos->mapFileBytes(file, 4097, 5000);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(textOf(*mapped), text.substr(4097, 5000));
  EXPECT_FALSE(mapped->shrunk());
  EXPECT_EQ(dos->seek(file, 0, SeekOrigin::Current).value(), 3u);
  dos->close(file);
}

// What cannot be mapped is left to reads: a port, NUL, a handle open only for writing, a
// handle that is not open, bytes the file does not hold (so nothing past its end is mapped).
TEST_F(DosFileMap, LeavesWhatCannotBeMappedToReads) {
  devices.setPresent(Port::LPT1, true);
  c.write("HALF.DOC", "ten bytes!");
  const FileHandle file = opened("HALF.DOC");
  const FileHandle writeOnly = opened("HALF.DOC", OpenMode::Write);
  const FileHandle nul = opened("NUL", OpenMode::ReadWrite);
  const FileHandle port = opened("LPT1", OpenMode::ReadWrite);
  const struct {
    const char* label;
    FileHandle handle;
    uint64_t offset;
    size_t count;
  } cases[] = {
      {"NUL", nul, 0, 1},       {"a port", port, 0, 1},       {"write only", writeOnly, 0, 5},
      {"not open", 99, 0, 1},   {"past the end", file, 5, 6}, {"beyond the file", file, 11, 1},
      {"no bytes", file, 0, 0},
  };
  for (const auto& each : cases) EXPECT_FALSE(dos->mapFileBytes(each.handle, each.offset, each.count)) << each.label;
  EXPECT_TRUE(dos->mapFileBytes(file, 5, 5));
}

// A file cut short on the host while mapped: its lost bytes read as zeros and the view
// says so, where a plain mapping would end the process with a bus error; a cut inside a
// page, whose rest reads as zeros with no bus error, says so too.
TEST_F(DosFileMap, AFileCutShortWhileMappedReadsAsZerosAndSaysSo) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  c.write("HALF.DOC", std::string(4 * page, 'x'));
  const FileHandle file = opened("HALF.DOC");
  std::optional<FileBytes> mapped = dos->mapFileBytes(file, 0, 4 * page);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->data()[3 * page], 'x');
  ASSERT_EQ(truncate(c.file("HALF.DOC").c_str(), static_cast<off_t>(page + 10)), 0);
  EXPECT_EQ(mapped->data()[10], 'x');
  EXPECT_EQ(mapped->data()[page + 20], 0);
  EXPECT_TRUE(mapped->shrunk());
  EXPECT_EQ(mapped->data()[3 * page], 0);
  EXPECT_TRUE(mapped->shrunk());
  // Another view of the file is not touched by it.
  std::optional<FileBytes> other = dos->mapFileBytes(file, 0, page);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->shrunk());
  mapped.reset();
  EXPECT_EQ(other->data()[0], 'x');
  dos->close(file);
}

}  // namespace
}  // namespace platform
