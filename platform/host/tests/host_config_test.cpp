/*
 * Feeds made-up environments to readHostConfig, with a fixed start directory, and checks the two
 * things it yields: the settings for this run and the environment handed on to a child program.
 * Relative host paths are resolved against the start directory and written back in absolute form,
 * so a child started elsewhere reads the same configuration. Unset variables fall back to
 * defaults, and a malformed value ends in a StartupError that names its variable.
 */
#include "platform/host/host_config.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Absolute, because it is both the base for relative paths and the default root of drive C:.
constexpr const char* START = "/home/user/zorta";

HostConfig read(const Environment& environment) { return readHostConfig(environment, START); }

TEST(HostConfig, WithNothingSetDriveCIsTheStartDirectoryAndAChildIsToldSo) {
  const HostConfig config = read({{"HOME", "/home/user"}});
  // Drives are indexed from A: as 0, so 2 is C: and 25 is Z:.
  ASSERT_TRUE(config.dos.drives[2]);
  EXPECT_EQ(config.dos.drives[2]->hostRoot, START);
  for (int drive = 0; drive < 26; ++drive) EXPECT_EQ(config.dos.drives[drive].has_value(), drive == 2) << drive;
  EXPECT_EQ(config.dos.startDirectory, START);
  EXPECT_TRUE(config.dos.followHostDirectory);
  EXPECT_EQ(config.dos.versionMajor, 6);
  EXPECT_EQ(config.dos.versionMinor, 22);
  // HOME is not passed into the DOS environment, though the child's host environment below keeps
  // it.
  EXPECT_EQ(config.dos.environment, (std::map<std::string, std::string>{{"COMSPEC", "C:\\COMMAND.COM"}}));
  EXPECT_FALSE(config.monochrome);
  EXPECT_TRUE(config.sound);
  for (const auto& port : config.ports) EXPECT_FALSE(port);
  // The default C: is written out for the child; left unset, it would become whatever directory
  // the child starts in.
  EXPECT_EQ(config.childEnvironment, (Environment{{"HOME", "/home/user"}, {"DOS_DRIVE_C", START}}));
}

TEST(HostConfig, DrivesAreMadeAbsoluteAndCarryTheirLabelAndFreeSpace) {
  const HostConfig config = read({
      {"DOS_DRIVE_A", "floppy/"},
      {"DOS_DRIVE_D", "/srv/disk/../install//"},
      {"DOS_DRIVE_Z", "/no/such/directory"},
      {"DOS_LABEL_A", "ZORTA330_2"},
      {"DOS_FREE_A", "362496"},
      {"DOS_LABEL_B", "UNMAPPED"},
      {"DOS_DRIVE_E", ""},
  });
  ASSERT_TRUE(config.dos.drives[0]);
  EXPECT_EQ(config.dos.drives[0]->hostRoot, "/home/user/zorta/floppy");
  EXPECT_EQ(config.dos.drives[0]->label, "ZORTA330_2");
  EXPECT_EQ(config.dos.drives[0]->freeBytes, 362496u);
  EXPECT_FALSE(config.dos.drives[1]);  // a label alone maps no drive
  EXPECT_FALSE(config.dos.drives[2]);  // an explicit mapping replaces the default C:
  // The path is tidied as well as made absolute: "disk/.." cancels out and the trailing slashes
  // go, leaving /srv/install.
  EXPECT_EQ(config.dos.drives[3]->hostRoot, "/srv/install");
  // No DOS_FREE_D was given, and that stays distinct from a drive with 0 bytes free.
  EXPECT_FALSE(config.dos.drives[3]->freeBytes);
  EXPECT_FALSE(config.dos.drives[4]);                                // empty is unset
  EXPECT_EQ(config.dos.drives[25]->hostRoot, "/no/such/directory");  // not ready, not an error
  // The child starts elsewhere, so it must get the absolute forms.
  EXPECT_EQ(config.childEnvironment.at("DOS_DRIVE_A"), "/home/user/zorta/floppy");
  EXPECT_EQ(config.childEnvironment.at("DOS_DRIVE_D"), "/srv/install");
  EXPECT_FALSE(config.childEnvironment.contains("DOS_DRIVE_C"));
}

// Whether a path is a directory or an image DOS tells as it maps it; the value says a set
// and write protection, and a child gets both as they were meant.
TEST(HostConfig, ImageSetsAndWriteProtection) {
  const struct {
    const char* value;
    std::vector<std::string> images;
    bool writeProtected;
    const char* forChild;
  } cases[] = {
      {"disk.img", {"/home/user/zorta/disk.img"}, false, "/home/user/zorta/disk.img"},
      {"disk.img:ro", {"/home/user/zorta/disk.img"}, true, "/home/user/zorta/disk.img:ro"},
      {"one.img,/srv/two.img",
       {"/home/user/zorta/one.img", "/srv/two.img"},
       false,
       "/home/user/zorta/one.img,/srv/two.img"},
      {"one.img,two.img:ro",
       {"/home/user/zorta/one.img", "/home/user/zorta/two.img"},
       true,
       "/home/user/zorta/one.img,/home/user/zorta/two.img:ro"},
  };
  for (const auto& test : cases) {
    const HostConfig config = read({{"DOS_DRIVE_A", test.value}});
    ASSERT_TRUE(config.dos.drives[0]) << test.value;
    const DriveMapping& mapping = *config.dos.drives[0];
    // The first image of a set is in hostRoot and the others follow in moreImages, so the two are
    // joined to compare the set in its order.
    std::vector<std::string> images{mapping.hostRoot};
    images.insert(images.end(), mapping.moreImages.begin(), mapping.moreImages.end());
    EXPECT_EQ(images, test.images) << test.value;
    EXPECT_EQ(mapping.writeProtected, test.writeProtected) << test.value;
    // Each image name is made absolute by itself, while ":ro" covers the whole set and is written
    // once, after the last name.
    EXPECT_EQ(config.childEnvironment.at("DOS_DRIVE_A"), test.forChild) << test.value;
  }
}

TEST(HostConfig, TheStartOnTheDosDrivesIsCodePage437) {
  EXPECT_EQ(read({{"DOS_CD", "A:\\"}}).dos.startPath, "A:\\");
  // A path relative to the drive's current directory is accepted and kept as typed, lower case
  // included.
  EXPECT_EQ(read({{"DOS_CD", "c:zorta330"}}).dos.startPath, "c:zorta330");
  // U+00DC takes two bytes in UTF-8 but is the single byte 0x9A in code page 437.
  EXPECT_EQ(read({{"DOS_CD", "C:\\M\u00DCNCHEN"}}).dos.startPath,
            "C:\\M\x9A"
            "NCHEN");
  EXPECT_FALSE(read({}).dos.startPath);
}

TEST(HostConfig, LabelsAndComspecAreCodePage437) {
  // The label lands on the default C:, since no DOS_DRIVE_ variable is set here.
  const HostConfig config = read({{"DOS_LABEL_C", "M\u00DCNCHEN"}, {"COMSPEC", "D:\\DOS\\COMMAND.COM"}});
  EXPECT_EQ(config.dos.drives[2]->label,
            "M\x9A"
            "NCHEN");
  EXPECT_EQ(config.dos.environment.at("COMSPEC"), "D:\\DOS\\COMMAND.COM");
}

TEST(HostConfig, Versions) {
  // The minor version counts in hundredths, as DOS does: "3.3" means 3.30 and gives 30, while
  // "4.01" gives 1.
  const struct {
    const char* text;
    int major;
    int minor;
  } cases[] = {{"6.22", 6, 22}, {"5.0", 5, 0}, {"5.00", 5, 0}, {"3.30", 3, 30}, {"3.3", 3, 30}, {"4.01", 4, 1}};
  for (const auto& test : cases) {
    const HostConfig config = read({{"DOS_VERSION", test.text}});
    EXPECT_EQ(config.dos.versionMajor, test.major) << test.text;
    EXPECT_EQ(config.dos.versionMinor, test.minor) << test.text;
  }
}

TEST(HostConfig, SwitchesForTheAdapterAndTheSound) {
  EXPECT_TRUE(read({{"DOS_MONO", "1"}}).monochrome);
  EXPECT_FALSE(read({{"DOS_MONO", "0"}}).monochrome);
  EXPECT_FALSE(read({{"DOS_SOUND", "off"}}).sound);
  EXPECT_FALSE(read({{"DOS_SOUND", "OFF"}}).sound);
  EXPECT_TRUE(read({{"DOS_SOUND", "on"}}).sound);
}

TEST(HostConfig, NoColorSelectsTheMonochromeAdapterUnlessDosMonoIsSet) {
  // Any text in NO_COLOR counts, but an empty value is the same as unset. DOS_MONO decides
  // whenever it is present, in either direction. Each case must contain NO_COLOR, because the
  // failure message reads it with at(), which throws for a missing key.
  const struct {
    Environment environment;
    bool monochrome;
  } cases[] = {
      {{{"NO_COLOR", "1"}}, true},
      {{{"NO_COLOR", "yes please"}}, true},
      {{{"NO_COLOR", ""}}, false},
      {{{"NO_COLOR", "1"}, {"DOS_MONO", "0"}}, false},
      {{{"NO_COLOR", ""}, {"DOS_MONO", "1"}}, true},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(read(test.environment).monochrome, test.monochrome)
        << "NO_COLOR=" << test.environment.at("NO_COLOR")
        << " DOS_MONO=" << (test.environment.contains("DOS_MONO") ? test.environment.at("DOS_MONO") : "(unset)");
  }
}

TEST(HostConfig, BadValuesNameTheirVariable) {
  // One variable is set at a time, so the error can come from no other. The values sit just past a
  // rule: a number too large for 64 bits, a three-digit minor version, a label of 12 characters
  // where 11 fit, a euro sign that code page 437 lacks, an empty name inside an image set, a start
  // path without a drive letter.
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"DOS_FREE_C", "12k"},
      {"DOS_FREE_C", "-5"},
      {"DOS_FREE_C", "99999999999999999999999"},
      {"DOS_VERSION", "6"},
      {"DOS_VERSION", "six"},
      {"DOS_VERSION", "6.222"},
      {"DOS_VERSION", "1.0"},
      {"DOS_VERSION", "6.2x"},
      {"DOS_VERSION", "10.0"},
      {"DOS_LABEL_C", "TWELVECHARS!"},
      {"DOS_LABEL_C", "\u20AC"},
      {"DOS_MONO", "yes"},
      {"DOS_SOUND", "quiet"},
      {"DOS_LPT1", "file:"},
      {"DOS_COM2", "|  "},
      {"DOS_DRIVE_A", "one.img,,two.img"},
      {"DOS_DRIVE_A", ":ro"},
      {"DOS_CD", "\\ZORTA330"},
      {"DOS_CD", "ZORTA330"},
      {"DOS_CD", "1:\\"},
      {"DOS_CD", "A:\\\u20AC"},
  };
  for (const auto& test : cases) {
    // Caught by hand instead of with EXPECT_THROW, because the message has to be looked at too. An
    // exception of another type leaves the loop and fails the test.
    try {
      read({{test.name, test.value}});
      ADD_FAILURE() << test.name << "=" << test.value << " was accepted";
    } catch (const StartupError& error) {
      EXPECT_NE(std::string(error.what()).find(test.name), std::string::npos) << error.what();
    }
  }
}

TEST(HostConfig, PortTargets) {
  const HostConfig config = read({
      {"DOS_LPT1", "null"},
      {"DOS_LPT2", "file:out/lpt2.txt"},
      {"DOS_LPT3", "|lp -d office"},
      {"DOS_COM1", "/dev/ttyS0"},
      {"DOS_COM2", ""},
  });
  using Kind = PortTarget::Kind;
  // The ports stand in the order LPT1 to LPT3, then COM1 and COM2, so index 3 is COM1.
  EXPECT_EQ(config.ports[0], (PortTarget{Kind::Discard, ""}));
  EXPECT_EQ(config.ports[1], (PortTarget{Kind::File, "/home/user/zorta/out/lpt2.txt"}));
  EXPECT_EQ(config.ports[2], (PortTarget{Kind::Command, "lp -d office"}));
  EXPECT_EQ(config.ports[3], (PortTarget{Kind::Device, "/dev/ttyS0"}));
  // An empty value leaves the port unset, unlike "null", which gives a port that discards its
  // output.
  EXPECT_FALSE(config.ports[4]);
  EXPECT_EQ(config.childEnvironment.at("DOS_LPT2"), "file:/home/user/zorta/out/lpt2.txt");
  // The bar is taken off for the target and put back for the child, which needs it to tell a
  // command from a device path.
  EXPECT_EQ(config.childEnvironment.at("DOS_LPT3"), "|lp -d office");
}

TEST(HostConfig, AChildReadsTheSameConfigurationFromAnotherDirectory) {
  const Environment parentEnvironment = {{"DOS_LPT1", "file:lpt1.txt"}, {"DOS_LABEL_C", "DISK1"}, {"PATH", "/bin"}};
  const HostConfig parent = read(parentEnvironment);
  // A different start directory makes a leftover relative path show: "file:lpt1.txt" would turn
  // into a file under sub, and the default C: would move there.
  const HostConfig child = readHostConfig(parent.childEnvironment, "/home/user/zorta/sub");
  for (int drive = 0; drive < 26; ++drive) {
    ASSERT_EQ(child.dos.drives[drive].has_value(), parent.dos.drives[drive].has_value()) << drive;
    // An unmapped drive has nothing to dereference; the assertion above has established that the
    // parent's is unmapped too.
    if (!child.dos.drives[drive]) continue;
    EXPECT_EQ(child.dos.drives[drive]->hostRoot, parent.dos.drives[drive]->hostRoot);
    EXPECT_EQ(child.dos.drives[drive]->label, parent.dos.drives[drive]->label);
  }
  EXPECT_EQ(child.ports, parent.ports);
  // Reading the child's environment again changes nothing, so the configuration also holds for a
  // child's own children.
  EXPECT_EQ(child.childEnvironment, parent.childEnvironment);
}

TEST(HostConfig, EnvironmentEntries) {
  // The first equals sign splits an entry, so "B=x=y" keeps "x=y" as its value. Entries without a
  // sign or without a name are dropped, and the null pointer ends the list.
  const char* entries[] = {"A=1", "B=x=y", "EMPTY=", "NOEQUALS", "=odd", nullptr};
  EXPECT_EQ(environmentFromEntries(entries), (Environment{{"A", "1"}, {"B", "x=y"}, {"EMPTY", ""}}));
}

}  // namespace
}  // namespace platform
