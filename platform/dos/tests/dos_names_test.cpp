#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include "platform/dos/internal/dos_errno.h"

namespace platform {
namespace {

TEST(DosNames, SplitPathTakesDriveRootAndSeparators) {
  const struct {
    const char* path;
    std::optional<int> drive;
    bool absolute;
    std::vector<std::string> components;
    bool trailing;
  } cases[] = {
      {"C:\\ZORTA330\\ZORTA.EXE", 2, true, {"ZORTA330", "ZORTA.EXE"}, false},
      {"a:/sub/file", 0, true, {"sub", "file"}, false},
      {"c:file.txt", 2, false, {"file.txt"}, false},
      {"SUB\\..\\X", std::nullopt, false, {"SUB", "..", "X"}, false},
      {"\\", std::nullopt, true, {}, false},
      {"D:", 3, false, {}, false},
      {"C:\\DIR\\", 2, true, {"DIR"}, true},
      {"C:\\A\\\\B", 2, true, {"A", "", "B"}, false},
      {"1:X", -1, false, {"X"}, false},
      {"LPT1:", std::nullopt, false, {"LPT1:"}, false},
  };
  for (const auto& test : cases) {
    const PathSplit split = splitPath(test.path);
    EXPECT_EQ(split.drive, test.drive) << test.path;
    EXPECT_EQ(split.absolute, test.absolute) << test.path;
    EXPECT_EQ(split.components, test.components) << test.path;
    EXPECT_EQ(split.trailingSeparator, test.trailing) << test.path;
  }
}

// The name is cut where splitPath would find it: after either separator or the colon.
TEST(DosNames, SplitAtNameCutsAfterTheLastSeparatorOrColon) {
  const struct {
    const char* path;
    const char* directory;
    const char* name;
  } cases[] = {
      {"A:\\TOOLS\\LPTPICK.EXE", "A:\\TOOLS\\", "LPTPICK.EXE"},
      {"C:/ZORTA/LPTPICK.EXE", "C:/ZORTA/", "LPTPICK.EXE"},
      {"A:\\X/Y\\Z.TXT", "A:\\X/Y\\", "Z.TXT"},
      {"B:SETUP.EXE", "B:", "SETUP.EXE"},
      {"README.TXT", "", "README.TXT"},
      {"C:\\DIR\\", "C:\\DIR\\", ""},
      {"", "", ""},
  };
  for (const auto& test : cases) {
    const DirectoryAndName split = splitAtName(test.path);
    EXPECT_EQ(split.directory, test.directory) << test.path;
    EXPECT_EQ(split.name, test.name) << test.path;
  }
}

TEST(DosNames, WalkPathAppliesDotsAndNeverClimbsAboveTheRoot) {
  using Path = std::vector<std::string>;
  const struct {
    Path base;
    Path components;
    std::optional<Path> result;
  } cases[] = {
      {{}, {"zorta330", "sub"}, Path{"ZORTA330", "SUB"}},
      {{"A", "B"}, {".."}, Path{"A"}},
      {{"A"}, {"..", "..", "..", "X"}, Path{"X"}},
      {{"A"}, {".", "B", "."}, Path{"A", "B"}},
      {{}, {"longdirectory"}, Path{"LONGDIRE"}},
      {{}, {"A", "", "B"}, std::nullopt},
      {{}, {"BAD NAME"}, std::nullopt},
      {{}, {"*.*"}, std::nullopt},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(walkPath(test.base, test.components), test.result) << ::testing::PrintToString(test.components);
  }
}

// Long names are cut to 8.3 as DOS 6 cuts them: "LONGFILENAME.TXT" is "LONGFILE.TXT".
TEST(DosNames, ProgramNamesAreUpperCasedAndCutToEightThree) {
  const struct {
    const char* component;
    std::optional<std::string> name;
  } cases[] = {
      {"readme.txt", "README.TXT"}, {"LONGFILENAME.TXT", "LONGFILE.TXT"},
      {"a.text", "A.TEX"},          {"NOEXT", "NOEXT"},
      {"TRAIL.", "TRAIL"},          {"$ok~(1)!.#_-", "$OK~(1)!.#_-"},
      {"A.B.C", std::nullopt},      {".TXT", std::nullopt},
      {"", std::nullopt},           {"SP ACE", std::nullopt},
      {"A?.TXT", std::nullopt},     {"A+B", std::nullopt},
      {"M\x81LLER", std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(dosName(test.component), test.name) << test.component;
}

TEST(DosNames, OnlyHostNamesThatAreEightThreeAsTheyStandAreVisible) {
  const struct {
    const char* hostName;
    bool visible;
  } cases[] = {
      {"README.TXT", true},   {"readme.txt", true},  {"Mixed.Doc", true}, {"A", true},
      {"ABCDEFGH.IJK", true}, {"ABCDEFGHI", false},  {"A.TEXT", false},   {"A.B.C", false},
      {".profile", false},    {"TRAIL.", false},     {"my file", false},  {"caf\xc3\xa9.txt", false},
      {"A+B.TXT", false},     {"semi;colon", false}, {"x[1]", false},     {"{ok}.~1~", true},
  };
  for (const auto& test : cases) EXPECT_EQ(isVisibleHostName(test.hostName), test.visible) << test.hostName;
}

TEST(DosNames, WildcardsMatchFieldByField) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "NOEXT", true},
      {"*.R??", "RIFLE.R01", true},
      {"*.R*", "RIFLE.R01", true},
      {"*.R??", "RIFLE.R", true},  // "?" also matches the padding
      {"*.R*", "RIFLE.R", true},
      {"*.R??", "RIFLE.RXYZ", true},  // never happens: names are cut to three
      {"*.R??", "RIFLE.TXT", false},
      {"*.R??", "R01", false},
      {"A*B.TXT", "AXYZ.TXT", true},  // whatever follows "*" in its field is ignored
      {"A*B.TXT", "A.TXT", true},
      {"A*.TXT", "B.TXT", false},
      {"*", "NOEXT", true},
      {"*", "README.TXT", false},  // "*" alone leaves the extension blank
      {"????????.???", "ANYTHING.ELS", true},
      {"??.*", "ABC.TXT", false},
      {"??.*", "A.TXT", true},
      {"zorta.exe", "ZORTA.EXE", true},
      {"LONGFILENAME.TXT", "LONGFILE.TXT", true},
      {"*.*", ".", true},
      {"*", "..", true},
      {".", ".", true},
      {".", "..", false},
      {"..", "..", true},
      {"A+*.*", "A.TXT", false},  // no valid pattern matches nothing
      {"", "A", false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(wildcardMatch(test.pattern, test.name), test.match) << test.pattern << " " << test.name;
  }
}

// A search for a name without wildcards looks that one name up instead of reading the
// directory; every other pattern, and "." and "..", go the long way.
TEST(DosNames, PatternsWithoutWildcardsNameOneFile) {
  const struct {
    const char* pattern;
    std::optional<std::string> name;
  } cases[] = {
      {"zorta.exe", "ZORTA.EXE"},
      {"NOEXT", "NOEXT"},
      {"LONGFILENAME.TEXT", "LONGFILE.TEX"},
      {"A.B", "A.B"},
      {"*.EXE", std::nullopt},
      {"ZORTA.?XE", std::nullopt},
      {"ZORTA.*", std::nullopt},
      {".TXT", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
  };
  for (const auto& test : cases) {
    const std::optional<NameFields> fields = patternFields(test.pattern);
    ASSERT_TRUE(fields) << test.pattern;
    EXPECT_EQ(literalName(*fields), test.name) << test.pattern;
  }
}

TEST(DosNames, DeviceNamesInAnyCaseWithColonOrExtension) {
  const struct {
    const char* component;
    bool device;
    std::optional<Port> port;
  } cases[] = {
      {"LPT1", true, Port::LPT1},
      {"lpt2:", true, Port::LPT2},
      {"Lpt3.txt", true, Port::LPT3},
      {"PRN", true, Port::LPT1},
      {"prn.dat", true, Port::LPT1},
      {"COM1", true, Port::COM1},
      {"com2:", true, Port::COM2},
      {"AUX", true, Port::COM1},
      {"NUL", true, std::nullopt},
      {"nul.x", true, std::nullopt},
      {"LPT4", false, std::nullopt},
      {"LPT1X", false, std::nullopt},
      {"PRINTERS.DAT", false, std::nullopt},
  };
  for (const auto& test : cases) {
    const std::optional<DeviceName> device = deviceName(test.component);
    ASSERT_EQ(device.has_value(), test.device) << test.component;
    if (device) {
      EXPECT_EQ(device->port, test.port) << test.component;
    }
  }
}

TEST(DosNames, VolumeLabelsComeBackSplitLikeFileNames) {
  const struct {
    const char* label;
    const char* entry;
  } cases[] = {
      {"ZORTA330_2", "ZORTA330._2"},     {"zorta", "ZORTA"}, {"ABCDEFGH", "ABCDEFGH"}, {"MY DISK", "MY DISK"},
      {"TOOLONGLABEL1", "TOOLONGL.ABE"}, {"", ""},
  };
  for (const auto& test : cases) EXPECT_EQ(labelEntryName(test.label), test.entry) << test.label;
}

TEST(DosErrors, HostErrorsAndPrinterConditionsMapToDosNumbers) {
  const struct {
    int error;
    DosError missing;
    DosError dos;
  } errnos[] = {
      {ENOENT, DosError::FileNotFound, DosError::FileNotFound},
      {ENOENT, DosError::PathNotFound, DosError::PathNotFound},
      {ENOTDIR, DosError::FileNotFound, DosError::PathNotFound},
      {EACCES, DosError::FileNotFound, DosError::AccessDenied},
      {EPERM, DosError::FileNotFound, DosError::AccessDenied},
      {EEXIST, DosError::FileNotFound, DosError::AccessDenied},
      {EROFS, DosError::FileNotFound, DosError::WriteProtected},
      {ENOSPC, DosError::FileNotFound, DosError::DiskFull},
      {EMFILE, DosError::FileNotFound, DosError::TooManyOpenFiles},
      {EXDEV, DosError::FileNotFound, DosError::NotSameDevice},
      {EIO, DosError::FileNotFound, DosError::GeneralFailure},
      {EOVERFLOW, DosError::FileNotFound, DosError::GeneralFailure},
  };
  for (const auto& test : errnos) EXPECT_EQ(dosErrorForErrno(test.error, test.missing), test.dos) << test.error;
  EXPECT_EQ(dosErrorForCondition(PrinterCondition::Ready), DosError::None);
  EXPECT_EQ(dosErrorForCondition(PrinterCondition::OutOfPaper), DosError::OutOfPaper);
  EXPECT_EQ(dosErrorForCondition(PrinterCondition::DeviceFault), DosError::WriteFault);
  EXPECT_EQ(dosErrorForCondition(PrinterCondition::Timeout), DosError::DriveNotReady);
  EXPECT_EQ(dosErrorForCondition(PrinterCondition::Unavailable), DosError::GeneralFailure);
  EXPECT_EQ(dosErrorForCondition(PrinterCondition::Unknown), DosError::GeneralFailure);
}

}  // namespace
}  // namespace platform
