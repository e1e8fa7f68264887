// The joined manual written from the halves' windows: what a half cut short on the host
// leaves to write.
#include "manjoin/piece_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/runtime_failure.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace manjoin {
namespace {

constexpr PieceWriter::Sizes LARGE_BATCHES{.batchBytes = 1 << 20, .batchPieces = 64, .bufferBytes = 4096};

// The half is read whole and its lines are pending when the host cuts it short: the lines
// are no longer there to write, so nothing is written and it is the half's read error, not
// a full disk, even though no lost byte was read again since.
TEST(PieceWriter, AHalfCutShortAfterItsLinesWereReadIsAReadError) {
  platform::TempDirectory directory;
  auto vm = platform::VirtualMachine::onDirectory(directory.path());
  platform::Dos& dos = vm->dos();
  std::string text;
  while (text.size() < 5 * static_cast<size_t>(sysconf(_SC_PAGESIZE))) text += "A line of the half.\r\n";
  directory.write("ODD.DOC", text);
  auto half = MappedHalf::open(dos, "ODD.DOC", 1 << 20);
  ASSERT_TRUE(half && *half);
  const auto created = dos.create("JOINED.DOC");
  ASSERT_TRUE(created);
  PieceWriter writer(dos, *created, "JOINED.DOC", LARGE_BATCHES);
  writer.watch(**half);
  bool pageEnd = false;
  const std::string_view lines = (*half)->readWholeLines(pageEnd);
  ASSERT_EQ(lines.size(), text.size());
  writer.writeLinesInPlace(lines);
  writer.writeLine("a line of the writer's own");
  std::filesystem::resize_file(directory.file("ODD.DOC"), 100);
  try {
    writer.close();
    FAIL() << "the manual was written whole";
  } catch (const platform::RuntimeFailure& failure) {
    EXPECT_EQ(failure.condition(), platform::conditionForDosError(platform::DosError::ReadFault));
  }
  EXPECT_EQ(directory.read("JOINED.DOC"), "");
}

}  // namespace
}  // namespace manjoin
