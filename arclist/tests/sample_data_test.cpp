// The sample data in tools/sample_data shows what it is meant to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "arclist/tests/arclist_fixture.h"
#include "console/host_settings.h"
#include "platform/virtual/screen_reader.h"

namespace arclist {
namespace {

std::string sampleFile(const std::string& name) {
  // Binary mode keeps CR LF and the bytes of the settings block as they are. A file that can't be
  // opened gives an empty string, so the checks on its contents fail.
  std::ifstream in(std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleData, ZortaExeCarriesTheSettingsBlockAtItsPlace) {
  const std::string exe = sampleFile("ZORTA.EXE");
  // 148 is the offset 31 plus the block's 117 bytes. The test stops here on a shorter file, before
  // the block is cut out of it.
  ASSERT_GE(exe.size(), 148u);
  const auto settings = console::decodeHostSettings(std::string_view(exe).substr(31, 117));
  EXPECT_EQ(settings.colours, console::DEFAULT_COLOURS);
  EXPECT_EQ(settings.defaultPort, "LPT1:");
  EXPECT_EQ(settings.assignedDriver[0], "ALB20");
}

TEST(SampleData, TheTablesShowBothLayoutsAndMarkedLines) {
  testing::ArclistFixture f;
  // The numbers 1, 3, 4 and 7 have gaps, so the list below also shows the renumbering to 1 to 4.
  for (const char* name : {"RIFLE308.R01", "VARMINT.R03", "MARKED.R04", "LONGRUN.R07", "PRINTERS.FLG"}) {
    f.write(name, sampleFile(std::string("arclist/") + name));
  }
  f.write("ZORTA.EXE", sampleFile("ZORTA.EXE"));
  f.run("");
  EXPECT_EQ(textAt(f.screen(), 12, 5, 68), "RIFLE308.R01   VARMINT.R02    MARKED.R03   LONGRUN.R04              ")
      << "renumbered";

  // Each of the remaining tables gets a machine of its own, where it is number 1 whatever its
  // sample name says.
  testing::ArclistFixture tall;
  tall.write("VARMINT.R01", sampleFile("arclist/VARMINT.R03"));
  tall.run("1{Enter}");
  EXPECT_NE(trimmedRow(tall.screen(), 15).find("-------"), std::string::npos) << "the header fills rows 1-15";
  EXPECT_EQ(trimmedRow(tall.screen(), 16).substr(0, 7), "      0");

  testing::ArclistFixture marked;
  marked.write("MARKED.R01", sampleFile("arclist/MARKED.R04"));
  marked.run("1{Enter}");
  EXPECT_EQ(trimmedRow(marked.screen(), 13).substr(0, 7), "-------");
  // Row 17 holds the fourth data line. Highlighting covers the whole row, so column 60 shows it
  // even past the end of the text.
  EXPECT_EQ(marked.screen().cell(17, 60).attribute, testing::HIGHLIGHT) << trimmedRow(marked.screen(), 17);

  testing::ArclistFixture big;
  big.write("LONGRUN.R01", sampleFile("arclist/LONGRUN.R07"));
  big.run("1{Enter}{End}");
  EXPECT_EQ(trimmedRow(big.screen(), 23).substr(0, 7), "   2999");
}

}  // namespace
}  // namespace arclist
