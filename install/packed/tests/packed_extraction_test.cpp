// Extracting packed install files on the headless PC: the members' bytes, names, dates and
// log lines, the overwrite question, and what a damaged file, a bad name or a full disk
// leaves behind.
#include "install/packed/packed_extraction.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "install/files/action_log.h"
#include "install/files/tests/file_steps_support.h"
#include "install/packed/lzw_encoder.h"
#include "install/packed/packed_container.h"
#include "install/packed/tests/hand_streams.h"
#include "install/run_panels.h"
#include "install/tests/install_fixture.h"
#include "platform/virtual/file_size_limit.h"
#include "platform/virtual/screen_reader.h"

namespace install {
namespace {

using Members = testing::PackedMembers;
using testing::packedFile;
using testing::fullDictionary;
using testing::longStrings;
using testing::sixWidenCodes;
using testing::StreamBuilder;

// Four letters with an arbitrary byte now and then: data that packs to a stream of some length.
std::string mostlyLetters(size_t count, unsigned seed) {
  // The same count and seed give the same bytes, so a test can call this again for the expected
  // content instead of keeping a copy.
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() % 7 == 0 ? random() & 0xFF : 'a' + random() % 4);
  return bytes;
}

// A machine with an empty DEST directory and an open action log. The tests make one themselves,
// and those that loop over cases make one per case, so no file, key or log line carries over from
// one case to the next.
class Extracting : public testing::InstallFixture {
 public:
  Extracting() {
    testing::useProductMessages(image());
    drive().makeDirectory("DEST");
    // extractArchive adds lines to the run's log but does not open it, so that has to happen
    // before any extraction.
    openLog(run(), "C:\\ACTIONS.LOG");
  }

  // Writes the packed bytes to the drive first. A test that must do something between the writing
  // and the extraction calls extractWritten by itself.
  uint16_t extract(const std::string& packed, bool ask = true) {
    drive().write("PRODUCT.PAK", packed);
    return extractWritten(ask);
  }
  // PRODUCT.PAK into DEST, named with a doubled backslash and none at the end.
  uint16_t extractWritten(bool ask) {
    // The names appear from column 34 of row 12 with attribute 15 on 1, which the screen checks
    // below count on.
    return extractArchive(run(), "C:\\PRODUCT.PAK", "C:\\\\DEST", {34, 12, 15, 1}, ask);
  }

  // The names in DEST, as the host holds them.
  std::set<std::string> destinationFiles() const {
    // The whole directory is listed, so a temporary file left behind would show up as an extra
    // name and fail the comparison.
    const std::vector<std::string> names = testing::hostNamesIn(drive().file("DEST"));
    return {names.begin(), names.end()};
  }

  // Reads the stamp through a DOS handle, as a program on the machine would, and closes the handle
  // again so that the file is not left open.
  platform::DosStamp stampOf(const std::string& path) {
    auto& dos = vm().dos();
    const auto handle = dos.open(path, platform::OpenMode::Read);
    EXPECT_TRUE(handle) << path;
    const auto stamp = dos.fileStamp(*handle);
    dos.close(*handle);
    return *stamp;
  }

  std::vector<std::string> logged() const { return testing::logLines(drive(), "ACTIONS.LOG"); }
};

TEST(PackedExtraction, WritesEveryMemberInsideTheDestinationShowsItsNameDatesAndLogsIt) {
  Extracting f;
  // The stored names carry lower case, a directory, a climb out of the destination and a drive;
  // each must end up as a bare upper-case name in DEST. The 70000 bytes pack to many times the
  // reader's 2048-byte block, so that stream crosses many refills.
  const Members members = {{"ztreadme.bat", "@echo off\r\ntype ZTREADME.TXT\r\n"},
                           {"BIN\\ZORTA.EXE", mostlyLetters(70000, 1)},
                           {"..\\..\\EMPTY.DAT", ""},
                           {"C:ONE.BIN", "\x7F"}};
  // Moves the clock on by 10,861,000 ms, which is 3 hours, 1 minute and 1 second, so that a stamp
  // taken from the machine's starting time would not equal `now` below.
  f.vm().clock().advanceMs(3 * 3600 * 1000 + 61000);
  EXPECT_EQ(f.extract(packedFile(members)), 0);
  EXPECT_EQ(f.destinationFiles(), (std::set<std::string>{"ZTREADME.BAT", "ZORTA.EXE", "EMPTY.DAT", "ONE.BIN"}));
  EXPECT_EQ(f.drive().read("DEST/ZTREADME.BAT"), members[0].second);
  EXPECT_EQ(f.drive().read("DEST/ZORTA.EXE"), members[1].second);
  EXPECT_EQ(f.drive().read("DEST/EMPTY.DAT"), "");
  EXPECT_EQ(f.drive().read("DEST/ONE.BIN"), "\x7F");
  EXPECT_EQ(f.logged(),
            (std::vector<std::string>{"Extracted file: C:\\DEST\\ZTREADME.BAT", "Extracted file: C:\\DEST\\ZORTA.EXE",
                                      "Extracted file: C:\\DEST\\EMPTY.DAT", "Extracted file: C:\\DEST\\ONE.BIN"}));
  // The last name shown, over the blanks that took the longer one before it away.
  EXPECT_EQ(textAt(f.screen(), 12, 34, 12), "ONE.BIN     ");
  // Column 45 is the last of the twelve cells (34 + 11) and holds one of the blanks after ONE.BIN,
  // so this shows that the blanks are written in the display's colours too.
  EXPECT_EQ(f.screen().cell(12, 45).attribute, platform::makeAttribute(15, 1));
  const platform::DosStamp now = platform::packStamp(f.vm().clock().date(), f.vm().clock().time());
  EXPECT_EQ(f.stampOf("C:\\DEST\\ZORTA.EXE"), now);
  // A member with no bytes is still created and stamped.
  EXPECT_EQ(f.stampOf("C:\\DEST\\EMPTY.DAT"), now);
}

// The names the writer would give its temporary files are members' names like any other.
TEST(PackedExtraction, MembersNamedLikeTemporaryFilesAreWrittenUnderTheirNames) {
  Extracting f;
  // ZTWORK00.TMP is also a work file's name: one the run put in place itself is kept, though
  // a run that was killed would have its leftovers of that name swept.
  const Members members = {{"DATA.$$$", "first"}, {"DATA.TXT", "second"}, {"DATA.$01", "third"},
                           {"00000001", "a"},     {"ZTWORK00.TMP", "w"},  {"README.MD", "r"}};
  // An old DATA.TXT makes the writer replace a file while DATA.$$$, extracted just before it,
  // already stands in the same directory.
  f.drive().write("DEST/DATA.TXT", "old");
  EXPECT_EQ(f.extract(packedFile(members), false), 0);
  EXPECT_EQ(f.destinationFiles(),
            (std::set<std::string>{"DATA.$$$", "DATA.TXT", "DATA.$01", "00000001", "ZTWORK00.TMP", "README.MD"}));
  EXPECT_EQ(f.drive().read("DEST/ZTWORK00.TMP"), "w");
  EXPECT_EQ(f.drive().read("DEST/00000001"), "a");
  // Read after DATA.TXT was replaced: a temporary file of this name would have overwritten the
  // first member.
  EXPECT_EQ(f.drive().read("DEST/DATA.$$$"), "first");
  EXPECT_EQ(f.drive().read("DEST/DATA.TXT"), "second");
  EXPECT_EQ(f.drive().read("DEST/DATA.$01"), "third");
}

TEST(PackedExtraction, TheOverwriteQuestionKeepsReplacesOrEnds) {
  const struct {
    const char* keys;
    bool ask;
    const char* second;  // DEST\B.TXT afterwards
    bool logged;
  } cases[] = {
      {"n", true, "old", false},
      {"N", true, "old", false},
      {"y", true, "new", true},
      {"", false, "new", true},
  };
  for (const auto& c : cases) {
    Extracting f;
    f.drive().write("DEST/B.TXT", "old");
    // The key is queued before the extraction starts, because the question is asked and answered
    // inside that call.
    f.type(c.keys);
    // Keeping the old file is no failure: the result is 0 after a no as well.
    EXPECT_EQ(f.extract(packedFile({{"A.TXT", "a"}, {"B.TXT", "new"}, {"C.TXT", "c"}}), c.ask), 0) << c.keys;
    EXPECT_EQ(f.drive().read("DEST/B.TXT"), c.second) << c.keys;
    // C.TXT comes out right only if the stream of B.TXT was read to its end, even when its bytes
    // were dropped.
    EXPECT_EQ(f.drive().read("DEST/C.TXT"), "c") << c.keys;
    std::vector<std::string> expected = {"Extracted file: C:\\DEST\\A.TXT"};
    if (c.logged) expected.push_back("Extracted file: C:\\DEST\\B.TXT");
    expected.push_back("Extracted file: C:\\DEST\\C.TXT");
    EXPECT_EQ(f.logged(), expected) << c.keys;
    EXPECT_EQ(f.destinationFiles(), (std::set<std::string>{"A.TXT", "B.TXT", "C.TXT"})) << c.keys;
    if (c.ask) {
      EXPECT_TRUE(f.panelTitleAtKey(1, "File already exists C:\\DEST\\B.TXT"));
    }
  }
}

TEST(PackedExtraction, EscapeAtTheQuestionEndsTheInstallationWithTheFileAsItWas) {
  Extracting f;
  f.drive().write("DEST/B.TXT", "old");
  f.type("{Esc}");
  // The end of the program arrives as an exception thrown through extractArchive. A.TXT was
  // finished before the question came up, so it stays.
  EXPECT_THROW(f.extract(packedFile({{"A.TXT", "a"}, {"B.TXT", "new"}})), platform::ProgramEnd);
  EXPECT_EQ(f.drive().read("DEST/B.TXT"), "old");
  EXPECT_EQ(f.destinationFiles(), (std::set<std::string>{"A.TXT", "B.TXT"}));
}

// Lays a member out by hand as name, zero byte and stream, so that a stream or a name the packer
// would not produce can be put into a file.
std::string member(std::string_view name, const std::string& stream) { return std::string(name) + '\0' + stream; }

// A sound member's stream without its second half.
std::string cutStream() {
  // The 2 bytes taken off are the name X and its zero byte, which leaves the stream alone. Half of
  // it stops well before the end code.
  const std::string whole = packedFile({{"X", mostlyLetters(5000, 3)}}).substr(2);
  return whole.substr(0, whole.size() / 2);
}

// A sound first member, then the damage; B.TXT was in the destination before.
TEST(PackedExtraction, ADamagedFileStopsWithPanel223AndLeavesNoPartOfTheMemberBehind) {
  const std::string sound = packedFile({{"A.TXT", mostlyLetters(9000, 2)}});
  // In the first case 'a' and 'b' have made entry 259, so the next code may be 260 at most, and
  // FIRST_ENTRY + 5 is 264. In the case of a first code that is no byte, 300 is above 255 while
  // the dictionary is still empty. The name cases carry a sound stream, so only the name can be
  // what stops them.
  const struct {
    const char* label;
    std::string rest;
  } cases[] = {
      {"a code above the next entry", member("B.TXT", StreamBuilder('a').add('b').raw(FIRST_ENTRY + 5).ended())},
      {"an entry beyond 16382", member("B.TXT", fullDictionary().raw('c').ended())},
      {"a string of more than 4000 links", member("B.TXT", longStrings().raw(FIRST_ENTRY + 4000).ended())},
      {"the end of the file inside a stream", member("B.TXT", cutStream())},
      {"the end of the file inside a name", "B.TX"},
      {"a width beyond 14 bits", member("B.TXT", sixWidenCodes())},
      {"a first code that is no byte", member("B.TXT", testing::packCodes({{300, 9}, {256, 9}, {0, 9}}))},
      {"an empty name", member("", StreamBuilder('a').ended())},
      {"a name that is only a directory", member("SUB\\", StreamBuilder('a').ended())},
      {"a name DOS refuses", member("B*.TXT", StreamBuilder('a').ended())},
      {"a device's name", member("PRN", StreamBuilder('a').ended())},
      {"the screen's device name with an extension", member("CON.TXT", StreamBuilder('a').ended())},
      {"the clock's device name", member("CLOCK$", StreamBuilder('a').ended())},
  };
  for (const auto& c : cases) {
    Extracting f;
    // With an old B.TXT in place, a writer that touched the target before the member was whole
    // would be caught.
    f.drive().write("DEST/B.TXT", "old");
    // The question is off, as B.TXT exists already and no key is queued to answer it.
    EXPECT_EQ(f.extract(sound + c.rest, false), PANEL_PACKED_FILE_DAMAGED) << c.label;
    EXPECT_EQ(f.drive().read("DEST/A.TXT"), mostlyLetters(9000, 2)) << c.label;
    EXPECT_EQ(f.drive().read("DEST/B.TXT"), "old") << c.label;
    EXPECT_EQ(f.destinationFiles(), (std::set<std::string>{"A.TXT", "B.TXT"})) << c.label;
    EXPECT_EQ(f.logged(), std::vector<std::string>{"Extracted file: C:\\DEST\\A.TXT"}) << c.label;
    // Output at the printer port would mean that the member called PRN had been opened as the
    // device.
    EXPECT_EQ(f.vm().devices().port(platform::Port::LPT1).output, "") << c.label;
  }
}

TEST(PackedExtraction, AFullDiskStopsTheMemberWithItsPanelCodeAndKeepsTheOldFile) {
  Extracting f;
  f.drive().write("DEST/B.TXT", "old");
  // Only B.TXT, with 30000 bytes, goes past the limit of 10000 set below; A.TXT before it fits,
  // and C.TXT after it must not be reached.
  f.drive().write("PRODUCT.PAK", packedFile({{"A.TXT", "small"}, {"B.TXT", mostlyLetters(30000, 4)}, {"C.TXT", "c"}}));
  uint16_t result = 0;
  {
    // Set only after PRODUCT.PAK is on the drive, and lifted at the end of the block, so that it
    // holds for the extraction alone.
    platform::FileSizeLimit full(10000);
    result = f.extractWritten(false);
  }
  // The code comes from closing the member: an expansion that did not complete would have given
  // PANEL_PACKED_FILE_DAMAGED instead.
  EXPECT_EQ(result, 101);
  EXPECT_EQ(f.drive().read("DEST/A.TXT"), "small");
  EXPECT_EQ(f.drive().read("DEST/B.TXT"), "old");
  EXPECT_EQ(f.destinationFiles(), (std::set<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(f.logged(), std::vector<std::string>{"Extracted file: C:\\DEST\\A.TXT"});  // B.TXT was removed
}

TEST(PackedExtraction, WhatCannotBeOpenedOrMadeShowsItsPanelAndEndsTheInstallation) {
  // The first case stops at the check for the packed file, the other two when the member's file is
  // to be created. All three show their panel inside extractArchive instead of returning its code.
  const struct {
    const char* label;
    std::string archive;
    std::string destination;
    const char* title;
  } cases[] = {
      {"a missing packed file", "C:\\MISSING.PAK", "C:\\DEST", "Cannot locate file C:\\MISSING.PAK"},
      {"a missing destination", "C:\\PRODUCT.PAK", "C:\\NOWHERE", "Path not found"},
      {"a directory of the member's name", "C:\\PRODUCT.PAK", "C:\\DEST", "Access denied"},
  };
  for (const auto& c : cases) {
    Extracting f;
    // Takes the member's name with a directory, which matters to the last case only; the other two
    // fail without reaching it.
    f.drive().makeDirectory("DEST/A.TXT");
    f.drive().write("PRODUCT.PAK", packedFile({{"A.TXT", "a"}}));
    // Two keys are queued so that a panel that comes back after the first still gets an answer,
    // and Esc then ends the run.
    f.type("{Enter}{Esc}");
    EXPECT_THROW(extractArchive(f.run(), c.archive, c.destination, {0, 0, 7, 1}, true), platform::ProgramEnd)
        << c.label;
    EXPECT_TRUE(f.panelTitleAtKey(1, c.title)) << c.label;
  }
}

}  // namespace
}  // namespace install
