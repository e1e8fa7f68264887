// Directory searches: wildcards, attributes, order, the volume label.

#include <sys/stat.h>

#include "platform/dos/tests/dos_test_drive.h"

namespace platform {
namespace {

using DosSearch = DosDriveTest;
using Names = std::vector<std::string>;

TEST_F(DosSearch, NormalFilesAlwaysDirectoriesWhenAskedInNameOrder) {
  c.write("b.txt", "bb");
  c.write("A.TXT", "a");
  c.write("NOEXT", "");
  c.write("longfilename.txt", "invisible: no 8.3 name");
  c.write("two words.txt", "invisible");
  c.write(".hidden", "invisible");
  c.makeDirectory("SUB");
  c.write("SUB/INNER.DAT", "inner");
  EXPECT_EQ(found("*.*"), (Names{"A.TXT", "B.TXT", "NOEXT"}));
  EXPECT_EQ(found("*.*", attr::DIRECTORY), (Names{"A.TXT", "B.TXT", "NOEXT", "SUB"}));
  EXPECT_EQ(found("*"), (Names{"NOEXT"}));
  EXPECT_EQ(found("?.TXT"), (Names{"A.TXT", "B.TXT"}));
  EXPECT_EQ(found("C:\\SUB", attr::DIRECTORY), (Names{"SUB"}));
  EXPECT_EQ(found("C:\\SUB", 0), Names{});
  // In a subdirectory "." and ".." come first, when directories are asked for.
  EXPECT_EQ(found("SUB\\*.*", attr::DIRECTORY), (Names{".", "..", "INNER.DAT"}));
  EXPECT_EQ(found("SUB\\*.*"), (Names{"INNER.DAT"}));
  EXPECT_EQ(found("SUB\\*.DAT", attr::DIRECTORY), (Names{"INNER.DAT"}));
  EXPECT_EQ(found("SUB\\.", attr::DIRECTORY), (Names{"."}));
}

TEST_F(DosSearch, BothTablePatternsFindTheSameFiles) {
  for (const char* name : {"RIFLE.R01", "rifle.r10", "PISTOL.R7", "NOTES.TXT", "R01", "REPORT.RTF"}) c.write(name, "");
  const Names expected{"PISTOL.R7", "REPORT.RTF", "RIFLE.R01", "RIFLE.R10"};
  EXPECT_EQ(found("*.R??"), expected);
  EXPECT_EQ(found("*.R*"), expected);
}

TEST_F(DosSearch, EntriesCarrySizeAttributesAndStamp) {
  c.write("DATA.BIN", std::string(1234, 'x'));
  c.write("LOCKED.TXT", "r/o");
  makeReadOnly(c.file("LOCKED.TXT"));
  c.makeDirectory("SUB");
  DirSearch search = dos->findFirst("*.*", attr::DIRECTORY);
  ASSERT_TRUE(search.found());
  EXPECT_EQ(search.entry().name, "DATA.BIN");
  EXPECT_EQ(search.entry().size, 1234u);
  EXPECT_EQ(search.entry().attributes, attr::ARCHIVE);
  EXPECT_NE(search.entry().stamp.date, 0);
  ASSERT_EQ(search.next(), DosError::None);
  EXPECT_EQ(search.entry().attributes, attr::ARCHIVE | attr::READ_ONLY);
  ASSERT_EQ(search.next(), DosError::None);
  EXPECT_EQ(search.entry().name, "SUB");
  EXPECT_EQ(search.entry().attributes, attr::DIRECTORY);
  EXPECT_EQ(search.entry().size, 0u);
  EXPECT_EQ(search.next(), DosError::NoMoreFiles);
  EXPECT_FALSE(search.found());
  EXPECT_EQ(search.next(), DosError::NoMoreFiles);
}

TEST_F(DosSearch, FailuresSayWhetherTheFileOrThePathIsMissing) {
  c.write("ONE.TXT", "");
  EXPECT_EQ(dos->findFirst("*.DOC", 0).error(), DosError::FileNotFound);
  EXPECT_EQ(dos->findFirst("NOWHERE\\*.*", 0).error(), DosError::PathNotFound);
  EXPECT_EQ(dos->findFirst("ONE.TXT\\*.*", 0).error(), DosError::PathNotFound);
  EXPECT_EQ(dos->findFirst("*\\ONE.TXT", 0).error(), DosError::PathNotFound);
  EXPECT_EQ(dos->findFirst("C:\\", 0).error(), DosError::FileNotFound);
  EXPECT_EQ(dos->findFirst("BAD+.*", 0).error(), DosError::FileNotFound);
  EXPECT_EQ(dos->findFirst("Q:*.*", 0).error(), DosError::InvalidDrive);
  // Two searches at once keep their own places.
  c.write("TWO.TXT", "");
  DirSearch first = dos->findFirst("*.TXT", 0);
  DirSearch second = dos->findFirst("*.TXT", 0);
  first.next();
  EXPECT_EQ(first.entry().name, "TWO.TXT");
  EXPECT_EQ(second.entry().name, "ONE.TXT");
}

TEST_F(DosSearch, TheVolumeLabelIsTheOnlyEntryOfALabelSearch) {
  c.write("FILE.TXT", "");
  c.makeDirectory("SUB");
  dos = makeDos(configOn(c.path(), "ZORTA330_2"));
  EXPECT_EQ(found("C:*.*", attr::VOLUME_LABEL), (Names{"ZORTA330._2"}));
  const DirSearch search = dos->findFirst("C:\\*.*", attr::VOLUME_LABEL | attr::DIRECTORY);
  ASSERT_TRUE(search.found());
  EXPECT_EQ(search.entry().attributes, attr::VOLUME_LABEL);
  // "X:*.*" searches the current directory; the label belongs to the whole drive, so it
  // is found from a subdirectory too.
  ASSERT_EQ(dos->changeDirectory("SUB"), DosError::None);
  EXPECT_EQ(found("C:*.*", attr::VOLUME_LABEL), (Names{"ZORTA330._2"}));
  EXPECT_EQ(found("C:*.TXT", attr::VOLUME_LABEL), Names{});
  dos = makeDos(configOn(c.path()));
  EXPECT_EQ(dos->findFirst("C:\\*.*", attr::VOLUME_LABEL).error(), DosError::FileNotFound);
}

TEST_F(DosSearch, ANewLabelShowsAtTheNextSearchAsAnotherDiskWould) {
  EXPECT_EQ(dos->setVolumeLabel(2, "disk two  long label"), DosError::None);
  EXPECT_EQ(found("C:*.*", attr::VOLUME_LABEL), (Names{"DISK TWO.  L"}));  // eleven characters kept
  EXPECT_EQ(dos->setVolumeLabel(2, ""), DosError::None);
  EXPECT_EQ(found("C:*.*", attr::VOLUME_LABEL), Names{});
  EXPECT_EQ(dos->setVolumeLabel(0, "A"), DosError::InvalidDrive);
}

}  // namespace
}  // namespace platform
