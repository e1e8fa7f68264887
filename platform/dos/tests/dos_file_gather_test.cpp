#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/dos/dos_stamp.h"
#include "platform/dos/tests/dos_test_drive.h"
#include "platform/virtual/file_size_limit.h"

namespace platform {
namespace {

using DosFileGather = DosDriveTest;

// More pieces than the host takes in one gather write, of every size from none up, some
// side by side in memory and some not: what the file gets is their concatenation.
struct Pieces {
  std::string first = "first piece|";
  std::string store;
  std::vector<std::string_view> views;

  Pieces() {
    std::vector<size_t> sizes;
    for (size_t size = 0; sizes.size() < 3 * IOV_MAX; size = (size + 7) % 100) sizes.push_back(size);
    for (size_t at = 0; at < sizes.size(); ++at) store += std::string(sizes[at], static_cast<char>('a' + at % 26));
    views.push_back(first);
    size_t at = 0;
    for (const size_t size : sizes) {
      views.push_back(std::string_view(store).substr(at, size));
      at += size;
    }
  }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  std::string joined() const {
    std::string text;
    for (const std::string_view piece : views) text += piece;
    return text;
  }
};

// After what the handle wrote before, in order, the count their sum, dated as a write.
TEST_F(DosFileGather, WritesThePiecesInOrderWhereTheFileStandsAndDatesIt) {
  const Pieces pieces;
  const FileHandle file = created("JOINED.DOC");
  dos->write(file, "before|");
  clock.advanceMs(3 * 60 * 1000);
  const DosStamp now = packStamp(clock.date(), clock.time());
  EXPECT_EQ(dos->writeGather(file, pieces.views).value(), pieces.joined().size());
  EXPECT_EQ(dos->writeGather(file, {}).value(), 0u);
  EXPECT_EQ(dos->close(file), DosError::None);
  EXPECT_EQ(c.read("JOINED.DOC"), "before|" + pieces.joined());
  struct stat info {};
  ASSERT_EQ(stat(c.file("JOINED.DOC").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, hostTimeOfStamp(now).tv_sec);
}

// The disk fills inside a piece of a later gather write: the count says how far the file
// got, and those are the right bytes.
TEST_F(DosFileGather, AFullDiskIsAShortCount) {
  const Pieces pieces;
  const FileHandle file = created("JOINED.DOC");
  const size_t room = pieces.joined().size() - 1234;
  {
    const FileSizeLimit full(room);
    EXPECT_EQ(dos->writeGather(file, pieces.views).value(), room);
  }
  dos->close(file);
  EXPECT_EQ(c.read("JOINED.DOC"), pieces.joined().substr(0, room));
}

// Where there is no host file, each piece is an ordinary write: NUL takes them all, a port
// takes them up to its fault, which is its error; a read handle is refused.
TEST_F(DosFileGather, WritesPiecesOneByOneWhereThereIsNoHostFile) {
  const std::vector<std::string_view> views = {"12", "", "345", "6"};
  const FileHandle nul = opened("NUL", OpenMode::Write);
  EXPECT_EQ(dos->writeGather(nul, views).value(), 6u);
  const FileHandle port = opened("LPT1", OpenMode::Write);
  EXPECT_EQ(dos->writeGather(port, views).value(), 6u);
  devices.setFault(Port::LPT1, PortFault{PrinterCondition::OutOfPaper, 10, std::nullopt, true});
  EXPECT_EQ(dos->writeGather(port, views).error(), DosError::OutOfPaper);
  EXPECT_EQ(devices.port(Port::LPT1).output, "1234561234");
  c.write("READ.DOC", "kept");
  const FileHandle readOnly = opened("READ.DOC");
  EXPECT_EQ(dos->writeGather(readOnly, views).error(), DosError::AccessDenied);
  EXPECT_EQ(dos->writeGather(19, views).error(), DosError::InvalidHandle);
  EXPECT_EQ(c.read("READ.DOC"), "kept");
}

}  // namespace
}  // namespace platform
