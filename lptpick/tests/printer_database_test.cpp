#include "lptpick/printer_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lptpick/database_loader.h"
#include "lptpick/tests/lptpick_fixture.h"
#include "platform/dos/fat/tests/fat_images.h"
#include "platform/runtime_failure.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace lptpick {
namespace {

PrinterDatabase load(const std::vector<std::string>& lines) { return testing::databaseOf(lines); }

std::string model(std::string_view text, std::string_view driverColumns = {}) {
  std::string line = "   " + std::string(text);
  if (!driverColumns.empty()) {
    line.resize(MODEL_TEXT_WIDTH, ' ');
    line += driverColumns;
  }
  return line;
}

TEST(PrinterDatabase, CountsMakersModelsAndTheLongestRun) {
  const auto db = load({"Alder", model("A1"), model("A2"), "Birch", model("B1"), model("B2"), model("B3"), model("B4"),
                        model("B5"), "Cedar", model("C1")});
  EXPECT_EQ(db.makerCount(), 3);
  EXPECT_EQ(db.modelTotal(), 8);
  EXPECT_EQ(db.maxModelsPerMaker(), 5);
  EXPECT_EQ(db.modelCount(1), 2);
  EXPECT_EQ(db.modelCount(2), 5);
  EXPECT_EQ(db.modelCount(3), 1);
  EXPECT_EQ(db.makerName(2), "Birch");
  EXPECT_EQ(db.modelLine(2, 4), "   B4");
  EXPECT_EQ(db.modelLine(1, 3), "");  // beyond the maker's models
  EXPECT_EQ(db.modelCount(0), 0);
}

TEST(PrinterDatabase, EveryLineWithoutThreeLeadingBlanksIsAMaker) {
  const auto db = load({"", model("x"), " ", "  ", "\t   tab", "Dunlin   ", "Egret", "  ", model("y")});
  ASSERT_EQ(db.makerCount(), 7);
  EXPECT_EQ(db.makerName(1), "");
  EXPECT_EQ(db.makerName(2), " ");
  EXPECT_EQ(db.makerName(3), "  ");
  EXPECT_EQ(db.makerName(4), "\t   tab");
  EXPECT_EQ(db.makerName(5), "Dunlin   ");
  EXPECT_EQ(db.modelCount(1), 1);
  EXPECT_EQ(db.modelCount(2), 0);  // a maker followed at once by another
  EXPECT_EQ(db.modelCount(7), 1);
  EXPECT_EQ(db.modelTotal(), 2);
  // "Dunlin   " is the longest name only by its trailing blanks.
  EXPECT_EQ(db.makerNameWidth(), 11);
}

TEST(PrinterDatabase, ModelLinesAheadOfTheFirstMakerAreLeftOut) {
  const auto db = load({model("orphan"), model("orphan too"), "Finch", model("F1")});
  EXPECT_EQ(db.makerCount(), 1);
  EXPECT_EQ(db.modelTotal(), 1);
  EXPECT_EQ(db.maxModelsPerMaker(), 1);
  EXPECT_EQ(db.modelLine(1, 1), "   F1");
}

TEST(PrinterDatabase, EmptyFileGivesEmptyTables) {
  const auto db = load({});
  EXPECT_EQ(db.makerCount(), 0);
  EXPECT_EQ(db.modelTotal(), 0);
  EXPECT_EQ(db.makerName(1), "");
  EXPECT_EQ(db.modelCount(1), 0);
}

TEST(PrinterDatabase, DisplayTextAndDriverName) {
  struct Case {
    std::string line;
    std::string display;
    std::string driver;
  };
  const std::string exactly56 = model("Heron 9", "").append(56 - 10, 'z');
  ASSERT_EQ(exactly56.size(), 56u);
  const std::vector<Case> cases = {
      {exactly56, exactly56.substr(3), ""},
      {model("Heron 24", "  HER24  "), "Heron 24" + std::string(45, ' '), "HER24"},
      {model("Heron 24", "HERON24X"), "Heron 24" + std::string(45, ' '), "HERON24X"},
      {model("     Ibis", " "), "Ibis" + std::string(44, ' '), ""},
      {"   Jay", "Jay", ""},
      {"   ", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modelDisplayText(c.line), c.display) << c.line;
    EXPECT_EQ(modelDriverName(c.line), c.driver) << c.line;
  }
}

TEST(PrinterDatabase, CountsBeyondSixteenBitsOverflow) {
  DatabaseCount count;
  count.add("Kite");
  for (int i = 0; i < 32767; ++i) count.add("   m");
  EXPECT_EQ(count.modelTotal(), 32767);
  EXPECT_EQ(count.maxModelsPerMaker(), 32767);
  try {
    count.add("   one too many");
    FAIL() << "no overflow";
  } catch (const platform::RuntimeFailure& failure) {
    EXPECT_STREQ(failure.what(), "Overflow");
  }
}

// Every kind of line end in the file: the same tables as from its lines ended by CR LF.
TEST(PrinterDatabase, TablesFilledInTheFileBytesHoldEveryLine) {
  const std::string file = "Alder\r\n   A1   x\r\n   A2\nBirch\r   B1\r\n\r\n   E1\x1a   gone\r\n";
  const auto db = fillPrinterDatabase(DatabaseBytes(heldCopy(file)));
  const auto expected = load({"Alder", "   A1   x", "   A2", "Birch", "   B1", "", "   E1"});
  ASSERT_EQ(db.makerCount(), expected.makerCount());
  for (int maker = 1; maker <= db.makerCount(); ++maker) {
    EXPECT_EQ(db.makerName(maker), expected.makerName(maker));
    ASSERT_EQ(db.modelCount(maker), expected.modelCount(maker));
    for (int model = 1; model <= db.modelCount(maker); ++model) {
      EXPECT_EQ(db.modelLine(maker, model), expected.modelLine(maker, model));
    }
  }
}

// A file of megabytes, held where it lies: mapped on a host directory, read into room of
// its own (see held_text.h) from a disk image. Either way every line comes back, the last
// one included.
TEST(PrinterDatabase, AFileOfMegabytesIsHeldWholeFromEitherKindOfDrive) {
  std::string file;
  for (int maker = 1; maker <= 1000; ++maker) {
    file += "Maker " + std::to_string(maker) + "\r\n";
    for (int entry = 1; entry <= 32; ++entry) file += model("Model " + std::to_string(entry), "DRIVERNAME") + "\r\n";
  }
  ASSERT_GT(file.size(), size_t{2} << 20);
  platform::TempDirectory here;
  here.write("PRINTERS.DAT", file);
  const std::string image = here.file("drive.img");
  platform::fat_images::mustRun("mkfs.fat -F 16 -C " + platform::fat_images::quote(image) + " 16384");
  platform::fat_images::putFile(image, "PRINTERS.DAT", std::vector<uint8_t>(file.begin(), file.end()), here.path());
  platform::DosConfig onImage;
  onImage.drives[0] = platform::DriveMapping{image, "", std::nullopt};
  onImage.startPath = "A:\\";
  const struct {
    const char* drive;
    std::unique_ptr<platform::VirtualMachine> machine;
  } drives[] = {
      {"host directory", platform::VirtualMachine::onDirectory(here.path())},
      {"disk image", std::make_unique<platform::VirtualMachine>(std::move(onImage))},
  };
  for (const auto& [drive, machine] : drives) {
    DatabaseBytes bytes = readPrinterDatabase(machine->dos());
    ASSERT_EQ(bytes.text(), file) << drive;
    const auto db = fillPrinterDatabase(std::move(bytes));
    EXPECT_EQ(db.makerCount(), 1000) << drive;
    EXPECT_EQ(db.modelTotal(), 32000) << drive;
    EXPECT_EQ(db.makerName(1000), "Maker 1000") << drive;
    EXPECT_EQ(db.modelLine(1000, 32), model("Model 32", "DRIVERNAME")) << drive;
    EXPECT_EQ(modelDriverName(db.modelLine(1, 1)), "DRIVERNAME") << drive;
  }
}

// The shipped sample has what trying LPTPICK out needs: more than two pages of makers,
// short and long model lists, a model without a driver, a name with trailing blanks.
TEST(PrinterDatabase, SampleDatabaseHasEveryKindOfEntry) {
  std::ifstream file(ZORTA_SOURCE_DIR "/tools/sample_data/lptpick/PRINTERS.DAT", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(bytes, line)) {
    ASSERT_TRUE(line.ends_with('\r')) << line;
    line.pop_back();
    lines.push_back(line);
  }
  const auto db = load(lines);
  EXPECT_GE(db.makerCount(), 40);
  std::vector<int> counts;
  bool trailingBlanks = false;
  int withoutDriver = 0;
  size_t longestDriver = 0;
  for (int maker = 1; maker <= db.makerCount(); ++maker) {
    counts.push_back(db.modelCount(maker));
    trailingBlanks |= db.makerName(maker).ends_with(' ');
    for (int model = 1; model <= db.modelCount(maker); ++model) {
      const auto driver = modelDriverName(db.modelLine(maker, model));
      if (driver.empty()) ++withoutDriver;
      longestDriver = std::max(longestDriver, driver.size());
    }
  }
  for (int wanted : {1, 3, 14, 15, 20}) {
    EXPECT_NE(std::find(counts.begin(), counts.end(), wanted), counts.end()) << wanted;
  }
  EXPECT_TRUE(trailingBlanks);
  EXPECT_EQ(withoutDriver, 1);
  EXPECT_EQ(longestDriver, 8u);
}

}  // namespace
}  // namespace lptpick
