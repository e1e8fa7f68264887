/*
 * Turns printer lists of makers and models into tables and checks them against what the lines say.
 * The bytes of a file are held in a DatabaseBytes, which is handed to fillPrinterDatabase; the
 * database then gives names, lines and counts by number from 1. Small cases go through load, which
 * starts from a list of lines, while others hand over raw bytes to test line ends, the end-of-file
 * mark, counter limits and size. Display text and driver name are cut from a model line by
 * separate functions.
 */
#include "lptpick/printer_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lptpick/database_loader.h"
#include "lptpick/tests/lptpick_fixture.h"
#include "lptpick/text_lines.h"
#include "platform/dos/fat/tests/fat_images.h"
#include "platform/runtime_failure.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace lptpick {
namespace {

PrinterDatabase load(const std::vector<std::string>& lines) { return testing::databaseOf(lines); }

// Three leading blanks make the line a model's. Driver columns start at MODEL_TEXT_WIDTH whatever
// the length of the text, as the line is padded or cut to it; without a driver the line ends with
// its text.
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
  // A line comes back with its three leading blanks; a number outside the table gives an empty
  // text or a count of 0.
  EXPECT_EQ(db.modelLine(2, 4), "   B4");
  EXPECT_EQ(db.modelLine(1, 3), "");  // beyond the maker's models
  EXPECT_EQ(db.modelCount(0), 0);
}

TEST(PrinterDatabase, EveryLineWithoutThreeLeadingBlanksIsAMaker) {
  // Two blanks or a leading tab are not enough for a model: of the nine lines only the two made by
  // model() count as such, and seven are makers.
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
  // Three blanks and "Heron 9" are 10 characters, so 46 more fill the text columns exactly and
  // leave none for a driver.
  const std::string exactly56 = model("Heron 9", "").append(56 - 10, 'z');
  ASSERT_EQ(exactly56.size(), 56u);
  // The display text loses its leading blanks but keeps the padding, 53 characters for "Heron 24"
  // with 45 blanks; "Ibis" has five more blanks in front to lose and comes to 48. The driver name
  // is trimmed on both sides and is empty when its columns are blank or absent.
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

// Counts past 32767 end the run, as the 16-bit counters did; model lines ahead of the
// first maker are not counted toward it.
TEST(PrinterDatabase, CountsBeyondSixteenBitsOverflow) {
  const auto repeated = [](int times, const std::string& line) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
  };
  // The limit on models is on their total, not on one maker's: two makers with 16384 models each
  // come to 32768 and overflow.
  const struct {
    std::string file;
    bool overflows;
  } cases[] = {
      {"Kite\r\n" + repeated(32767, "   m\r\n"), false},
      {"Kite\r\n" + repeated(32768, "   m\r\n"), true},
      {repeated(5, "   orphan\r\n") + "Kite\r\n" + repeated(32767, "   m\r\n"), false},
      {"Kite\r\n" + repeated(16384, "   m\r\n") + "Lark\r\n" + repeated(16384, "   m\r\n"), true},
      {repeated(32767, "Maker\r\n"), false},
      {repeated(32768, "\r\n"), true},  // empty lines are makers too
  };
  for (const auto& c : cases) {
    try {
      const auto db = fillPrinterDatabase(DatabaseBytes(heldCopy(c.file)));
      EXPECT_FALSE(c.overflows) << c.file.substr(0, 40);
      // With models there is one maker beside 32767 of them, so the sum is 32768; with makers
      // alone it is 32767.
      EXPECT_EQ(db.modelTotal() + db.makerCount(), 32767 + (db.modelTotal() > 0));
    } catch (const platform::RuntimeFailure& failure) {
      EXPECT_TRUE(c.overflows) << c.file.substr(0, 40);
      EXPECT_STREQ(failure.what(), "Overflow");
    }
  }
}

// The tables as a plain reading of the file gives them: every line split, each model line
// filed under the maker line before it, and none before the first.
struct ReferenceMaker {
  std::string name;
  std::vector<std::string> models;
};

std::vector<ReferenceMaker> referenceMakers(std::string_view file) {
  std::vector<ReferenceMaker> makers;
  // The lines are split by TextLines, so this reference checks how lines are filed and not where
  // they end; a later test has its lines written out for that.
  TextLines lines(file);
  for (std::string_view line; lines.next(line);) {
    // Three leading blanks make a model line; every other line, even an empty one, a maker.
    if (!line.starts_with("   ")) {
      makers.push_back(ReferenceMaker{std::string(line), {}});
    } else if (!makers.empty()) {
      makers.back().models.emplace_back(line);
    }
  }
  return makers;
}

std::string randomFile(std::mt19937& random) {
  // Kinds with none to four blanks in front and one with a tab lie on both sides of the rule that
  // three blanks make a model.
  const std::vector<std::string> lineKinds = {
      "Maker", "   Model", " One blank", "  Two blanks", "", "   ", "  ", "    Four blanks", "Tab\t   x",
  };
  const std::vector<std::string> ends = {"\r\n", "\r", "\n"};
  const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
  std::string file;
  const size_t lines = pick(120);
  for (size_t i = 0; i < lines; ++i) {
    file += lineKinds[pick(lineKinds.size())];
    if (pick(8) == 0) file += std::string(pick(200), 'w');  // runs across blocks
    // About one line in forty carries an end-of-file mark, and what follows it must not reach the
    // tables.
    if (pick(40) == 0) file += '\x1a';
    if (i + 1 < lines || pick(2) == 0) file += ends[pick(ends.size())];
  }
  return file;
}

TEST(PrinterDatabase, TablesAreThoseOfEveryLineReadInTurn) {
  // A fixed seed gives the same files again with the same standard library, so a failure can be
  // repeated.
  std::mt19937 random(23);
  for (int round = 0; round < 3000; ++round) {
    const std::string file = randomFile(random);
    // Without a mark find gives npos and substr takes the whole file.
    const auto expected = referenceMakers(file.substr(0, file.find('\x1a')));
    const auto db = fillPrinterDatabase(DatabaseBytes(heldCopy(file)));
    ASSERT_EQ(db.makerCount(), static_cast<int>(expected.size())) << ::testing::PrintToString(file);
    size_t total = 0, most = 0, longest = 0;
    for (int maker = 1; maker <= db.makerCount(); ++maker) {
      const ReferenceMaker& want = expected[static_cast<size_t>(maker - 1)];
      total += want.models.size();
      most = std::max(most, want.models.size());
      longest = std::max(longest, want.name.size());
      EXPECT_EQ(db.makerName(maker), want.name) << ::testing::PrintToString(file);
      ASSERT_EQ(db.modelCount(maker), static_cast<int>(want.models.size())) << ::testing::PrintToString(file);
      // Out of order, so that each maker's lines are split again after another's.
      for (int model = db.modelCount(maker); model >= 1; --model) {
        EXPECT_EQ(db.modelLine(maker, model), want.models[static_cast<size_t>(model - 1)]);
        EXPECT_EQ(db.modelLine(1, 1), expected[0].models.empty() ? "" : expected[0].models[0]);
      }
      EXPECT_EQ(db.modelLine(maker, db.modelCount(maker) + 1), "");
    }
    EXPECT_EQ(db.modelTotal(), static_cast<int>(total));
    EXPECT_EQ(db.maxModelsPerMaker(), static_cast<int>(most));
    EXPECT_EQ(db.makerNameWidth(), static_cast<int>(longest + 2));
  }
}

// Every kind of line end in the file: the same tables as from its lines ended by CR LF.
TEST(PrinterDatabase, TablesFilledInTheFileBytesHoldEveryLine) {
  // CR LF, LF and CR each end a line once. The empty line makes a third maker without a name,
  // which gets E1, and the mark ends the file in the middle of that line.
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
    // A line is 56 + 10 characters and CR LF, 68 bytes; 32000 of them are 2176000, above the
    // 2097152 of two megabytes and yet below the limit of 32767 models.
    for (int entry = 1; entry <= 32; ++entry) file += model("Model " + std::to_string(entry), "DRIVERNAME") + "\r\n";
  }
  ASSERT_GT(file.size(), size_t{2} << 20);
  platform::TempDirectory here;
  here.write("PRINTERS.DAT", file);
  const std::string image = here.file("drive.img");
  // mkfs.fat counts the size in blocks of 1024 bytes, so the image has 16 megabytes.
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
    // The ten characters come back uncut; modelDriverName does not limit a name to eight.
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
    // getline stops at LF and leaves the CR, which must be there on every line, the last included,
    // and is then removed.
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
  // Fourteen models fill a page of the model list exactly, 15 are one too many for it and 20 need
  // paging; 3 and 1 give small windows.
  for (int wanted : {1, 3, 14, 15, 20}) {
    EXPECT_NE(std::find(counts.begin(), counts.end(), wanted), counts.end()) << wanted;
  }
  EXPECT_TRUE(trailingBlanks);
  EXPECT_EQ(withoutDriver, 1);
  EXPECT_EQ(longestDriver, 8u);
}

}  // namespace
}  // namespace lptpick
