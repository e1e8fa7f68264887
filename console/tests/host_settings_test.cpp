/*
 * Checks how the settings block inside ZORTA.EXE is decoded, encoded, read and written back.
 * sampleBlock builds a block whose bytes are known by their place, and zortaExe buries it behind
 * 31 filler bytes with more filler after it. The first tests work on the block in memory; the
 * later ones go through a file in a fresh ConsoleFixture under the different reading modes. File
 * offsets in them are block offsets plus 31, so they have to follow if the layout or the filler
 * changes.
 */
#include "console/host_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/tests/console_fixture.h"
#include "platform/runtime_failure.h"

namespace console {
namespace {

using testing::ConsoleFixture;

constexpr ToolVariant FOR_UPDATE{.settingsReading = SettingsReading::OpenedForUpdate};

// Stores the low byte first, as a DOS word: -2 becomes FE FF.
void putWord(std::string& bytes, size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A block with every byte telling its place, then readable fields over it.
std::string sampleBlock(const std::string& defaultPort = "LPT2:") {
  std::string block(HOST_SETTINGS_SIZE, '\0');
  // The block is 117 bytes long, so 0x80 + i stays within a byte and no two places share a value:
  // offset 46 holds AE.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(0x80 + i);
  block.replace(0, 30, "ZORTA host text, left alone  .");
  const int colours[] = {14, 0, 7, 11, 15, 2, 15, -2};
  for (size_t i = 0; i < 8; ++i) putWord(block, 30 + 2 * i, colours[i]);
  // Three driver names of eight bytes each, from offset 88: one with blanks at both ends, one with
  // blanks at its end, one of zero bytes.
  block.replace(88, 8, "  QMX4  ");
  block.replace(96, 8, "BRW11   ");
  block.replace(104, 8, std::string(8, '\0'));
  // The port given must be five characters long, or the replacement would change the length of the
  // block.
  block.replace(112, 5, defaultPort);
  return block;
}

TEST(HostSettings, DecodesEveryFieldInFileOrder) {
  const HostSettings s = decodeHostSettings(sampleBlock());
  EXPECT_EQ(s.hostText, "ZORTA host text, left alone  .");
  EXPECT_EQ(s.colours, (ColourScheme{14, 0, 7, 11, 15, 2, 15, -2}));
  // These fields still hold their place bytes: AE is 0x80 + 46, so hostTextA starts at offset 46,
  // and the bytes D2 D3 at offset 82 make the word D3D2.
  EXPECT_EQ(s.hostTextA, std::string("\xAE\xAF\xB0\xB1\xB2\xB3"));
  EXPECT_EQ(s.hostTextB, std::string("\xB4\xB5\xB6\xB7\xB8\xB9"));
  EXPECT_EQ(s.hostValues[0], std::string("\xBA\xBB\xBC\xBD"));
  EXPECT_EQ(s.hostValues[5], std::string("\xCE\xCF\xD0\xD1"));
  EXPECT_EQ(s.hostWords[0], static_cast<int16_t>(0xD3D2));
  EXPECT_EQ(s.hostWords[2], static_cast<int16_t>(0xD7D6));
  EXPECT_EQ(s.portDriver[0], "  QMX4  ");
  EXPECT_EQ(s.defaultPort, "LPT2:");
  EXPECT_EQ(encodeHostSettings(s), sampleBlock()) << "written back byte for byte";
}

TEST(HostSettings, DriverViewOfLptpick) {
  struct Case {
    std::string defaultPort;
    int16_t number;
    std::string current;
  };
  // The digit in the port picks the driver: LPT2: gives 2 and so the second name, BRW11. LPT4:
  // keeps its number but has no driver among the three. Blanks, zero bytes and LPT0: give 0 and no
  // driver.
  const Case cases[] = {
      {"LPT2:", 2, "BRW11"}, {"LPT1:", 1, "QMX4"},          {"LPT3:", 3, std::string(8, '\0')},
      {"     ", 0, ""},      {std::string(5, '\0'), 0, ""}, {"LPT4:", 4, ""},
      {"LPT0:", 0, ""},
  };
  for (const auto& c : cases) {
    const HostSettings s = decodeHostSettings(sampleBlock(c.defaultPort));
    EXPECT_EQ(s.assignedDriver[0], "QMX4");
    EXPECT_EQ(s.assignedDriver[1], "BRW11");
    EXPECT_EQ(s.assignedDriver[2], std::string(8, '\0')) << "only blanks are trimmed";
    EXPECT_EQ(s.defaultPortNumber, c.number) << c.defaultPort;
    EXPECT_EQ(s.currentDriver, c.current) << c.defaultPort;
  }
}

TEST(HostSettings, ShortBlockReadsAsZeroBytes) {
  // 31 bytes end after the low byte of the first colour word, so its missing high byte counts as
  // zero and 14 remains.
  const HostSettings s = decodeHostSettings(sampleBlock().substr(0, 31));
  EXPECT_EQ(s.colours.normalFore, 14 + 0) << "low byte only";
  EXPECT_EQ(s.colours.normalBack, 0);
  EXPECT_EQ(s.portDriver[0], std::string(8, '\0'));
  EXPECT_EQ(s.defaultPortNumber, 0);
}

TEST(HostSettings, DriverNamesArePaddedOrCut) {
  HostSettings s = decodeHostSettings(sampleBlock());
  storeDriverNames(s, {"ALBATROS10", "QX", ""});
  EXPECT_EQ(s.portDriver[0], "ALBATROS");
  EXPECT_EQ(s.portDriver[1], "QX      ");
  EXPECT_EQ(s.portDriver[2], "        ");
  const std::string written = encodeHostSettings(s);
  const std::string read = sampleBlock();
  // The driver names fill offsets 88 to 111; the bytes on either side must come out as they were
  // read.
  EXPECT_EQ(written.substr(0, 88), read.substr(0, 88));
  EXPECT_EQ(written.substr(112), read.substr(112));
}

// The block takes offsets 31 to 147 of the file; the Z bytes after it show whether a write runs on
// too far.
std::string zortaExe(const std::string& block) {
  std::string file(31, 'M');
  file += block;
  file += std::string(200, 'Z');
  return file;
}

TEST(ReadHostSettings, ArclistAndManjoinTakeTheBlockOrTheirDefaults) {
  for (SettingsReading reading : {SettingsReading::SearchedWholeBlock, SettingsReading::SearchedColoursOnly}) {
    ConsoleFixture f;
    const HostSettingsRead none = readHostSettings(f.vm().dos(), ToolVariant{.settingsReading = reading});
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.colours, DEFAULT_COLOURS);
    // An empty port means that nothing was read, unlike the five zero bytes that a colours-only
    // read of a good file gives below.
    EXPECT_EQ(none.settings.defaultPort, "");
    f.directory().write("ZORTA.EXE", zortaExe(sampleBlock()));
    const HostSettingsRead read = readHostSettings(f.vm().dos(), ToolVariant{.settingsReading = reading});
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.colours, (ColourScheme{14, 0, 7, 11, 15, 2, 15, -2}));
    const bool whole = reading == SettingsReading::SearchedWholeBlock;
    EXPECT_EQ(read.settings.defaultPort, whole ? "LPT2:" : std::string(5, '\0')) << "MANJOIN stops after the colours";
  }
}

// Zero bytes where the colours should be would colour every screen black on black.
TEST(ReadHostSettings, AFileTooShortForTheBlockCountsAsMissing) {
  const std::string file = zortaExe(sampleBlock());
  for (SettingsReading reading : {SettingsReading::SearchedWholeBlock, SettingsReading::SearchedColoursOnly}) {
    // The file must hold 31 + 117 = 148 bytes. At 100 the colours, offsets 61 to 76, are all
    // there, yet even the mode that reads no further must refuse it; 147 is one byte short.
    for (size_t size : {size_t{10}, size_t{100}, size_t{147}, size_t{148}}) {
      ConsoleFixture f;
      f.directory().write("ZORTA.EXE", file.substr(0, size));
      const HostSettingsRead read = readHostSettings(f.vm().dos(), ToolVariant{.settingsReading = reading});
      EXPECT_EQ(read.found, size == 148) << size;
      EXPECT_EQ(read.colours, size == 148 ? (ColourScheme{14, 0, 7, 11, 15, 2, 15, -2}) : DEFAULT_COLOURS) << size;
      if (size < 148) {
        EXPECT_EQ(read.settings.defaultPort, "") << size;
      }
    }
  }
}

TEST(ReadHostSettings, LptpickNeedsAZortaExeItCanWriteAndCreatesNone) {
  ConsoleFixture f;
  try {
    readHostSettings(f.vm().dos(), FOR_UPDATE);
    // Reached only when nothing was thrown; without it the test would pass with the catch never
    // entered.
    ADD_FAILURE() << "a missing ZORTA.EXE was read";
  } catch (const platform::RuntimeFailure& failure) {
    EXPECT_EQ(failure.report(), "File not found (ZORTA.EXE)");
  }
  EXPECT_FALSE(f.directory().exists("ZORTA.EXE"));
  f.directory().write("ZORTA.EXE", zortaExe(sampleBlock()));
  chmod(f.directory().file("ZORTA.EXE").c_str(), 0444);
  try {
    readHostSettings(f.vm().dos(), FOR_UPDATE);
    ADD_FAILURE() << "a read-only ZORTA.EXE was opened for writing";
  } catch (const platform::RuntimeFailure& failure) {
    EXPECT_EQ(failure.report(), "Permission denied (ZORTA.EXE)");
  }
}

TEST(ReadHostSettings, ForUpdateAShortFileReadsAsZeroBytes) {
  ConsoleFixture f;
  // What lies beyond the end of a short file reads as zero bytes.
  f.directory().write("ZORTA.EXE", std::string(10, 'M'));
  const HostSettingsRead none = readHostSettings(f.vm().dos(), FOR_UPDATE);
  // This mode does not fall back on DEFAULT_COLOURS for a short file.
  EXPECT_EQ(none.colours, (ColourScheme{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(none.settings.currentDriver, "");
  EXPECT_EQ(f.directory().read("ZORTA.EXE"), std::string(10, 'M')) << "reading changes nothing";

  std::string block = sampleBlock();
  // Offsets 30 and 32 are the first two colour words.
  putWord(block, 30, 0);
  putWord(block, 32, 1);
  f.directory().write("ZORTA.EXE", zortaExe(block));
  const HostSettingsRead read = readHostSettings(f.vm().dos(), FOR_UPDATE);
  EXPECT_EQ(read.colours, (ColourScheme{0, 1, 7, 11, 15, 2, 15, -2})) << "the block's colours, unset or not";
  EXPECT_EQ(read.settings.currentDriver, "BRW11");
}

TEST(WriteHostSettings, ChangesOnlyTheDriverBytes) {
  ConsoleFixture f;
  const std::string before = zortaExe(sampleBlock());
  f.directory().write("ZORTA.EXE", before);
  HostSettingsRead read = readHostSettings(f.vm().dos(), FOR_UPDATE);
  writeHostSettings(f.vm().dos(), read.settings, {"ALBATROS10", "BRW11", "CORMO24"});
  // The second write goes over the first with one name changed, so nothing of BRW11 may be left in
  // the middle field.
  writeHostSettings(f.vm().dos(), read.settings, {"ALBATROS10", "KESTREL", "CORMO24"});
  const std::string after = f.directory().read("ZORTA.EXE");
  ASSERT_EQ(after.size(), before.size());
  // 119 is 31 + 88, the first driver byte in the file, and 143 is 119 + 3 * 8, the first byte
  // after the names.
  EXPECT_EQ(after.substr(0, 119), before.substr(0, 119));
  EXPECT_EQ(after.substr(119, 24), "ALBATROSKESTREL CORMO24 ");
  EXPECT_EQ(after.substr(143), before.substr(143));
}

TEST(WriteHostSettings, AMissingProgramFileIsNotCreated) {
  ConsoleFixture f;
  HostSettings settings;
  EXPECT_THROW(writeHostSettings(f.vm().dos(), settings, {"A", "B", "C"}), platform::RuntimeFailure);
  EXPECT_FALSE(f.directory().exists("ZORTA.EXE"));
}

}  // namespace
}  // namespace console
