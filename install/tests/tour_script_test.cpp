// The tour script of the sample install disk, end to end on the headless PC: it unpacks
// the packed sample files, shows the read-me in the viewer in its own colours, and adds
// its directory to the search path of the start-up file, logging each change.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/files/tests/file_steps_support.h"
#include "install/packed/tests/hand_streams.h"
#include "install/tests/script_run.h"

namespace install {
namespace {

using platform::makeAttribute;
using platform::RunOutcome;
using testing::ScriptRun;
using Lines = std::vector<std::string>;

std::string sourceFile(const std::string& path) {
  std::ifstream file(std::string(ZORTA_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string README = sourceFile("tools/sample_data/install_disk/ZTREADME.BAT");
const std::string TABLE = sourceFile("tools/sample_data/arclist/RIFLE308.R01");
const std::string AUTOEXEC = "@ECHO OFF\r\nPATH C:\\DOS\r\n";

// Drive A: the install disk with SAMPLES.PAK, where the tour starts; drive C: with a
// start-up file.
class Tour {
 public:
  Tour() : run_(sourceFile("install/product/tour.zis")) {
    const std::string disk = run_.mapDrive('A');
    run_.config().startDirectory = disk;
    run_.drive().write("drive-A/SAMPLES.PAK", testing::packedFile({{"ZTREADME.BAT", README}, {"RIFLE308.R01", TABLE}}));
    run_.drive().write("AUTOEXEC.BAT", AUTOEXEC);
  }
  ScriptRun& run() { return run_; }

 private:
  ScriptRun run_;
};

TEST(TourScript, UnpacksTheSamplesShowsTheReadMeAndAddsItsDirectoryToThePath) {
  Tour tour;
  ScriptRun& run = tour.run();
  // Enter starts, PgDn pages the read-me, Escape leaves the viewer, Enter ends.
  EXPECT_EQ(run.run("{Enter}{PgDn}{Esc}{Enter}").end, RunOutcome::End::Exited);
  const platform::Screen& viewing = run.screens().atKey(2);
  EXPECT_EQ(viewing.rowText(1).substr(0, 9), "@ECHO OFF");
  EXPECT_EQ(viewing.cell(1, 1).attribute, makeAttribute(15, 1));
  // The read-me is long enough to page through, as the tour invites.
  EXPECT_EQ(viewing.rowText(25).find("Press: PgDn - next page, ESC - return"), 5u);
  EXPECT_EQ(viewing.rowText(25).substr(72, 3), "1/4");
  EXPECT_EQ(run.screens().atKey(3).rowText(25).substr(72, 3), "2/4");
  EXPECT_EQ(run.drive().read("ZTOUR/ZTREADME.BAT"), README);
  EXPECT_EQ(run.drive().read("ZTOUR/RIFLE308.R01"), TABLE);
  EXPECT_EQ(run.drive().read("AUTOEXEC.ZTO"), AUTOEXEC);
  EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"),
            "@ECHO OFF\r\nPATH C:\\DOS;C:\\ZTOUR;\r\nREM C:\\ZTOUR added to the PATH by the ZORTA 3.30 tour\r\n");
  EXPECT_EQ(
      testing::logLines(run.drive(), "ZTOUR.LOG"),
      (Lines{"Created directory: C:\\ZTOUR", "Extracted file: C:\\ZTOUR\\ZTREADME.BAT",
             "Extracted file: C:\\ZTOUR\\RIFLE308.R01", "Backup file: C:\\AUTOEXEC.BAT TO: C:\\AUTOEXEC.ZTO",
             "Modified file: C:\\AUTOEXEC.BAT", "Added line: REM C:\\ZTOUR added to the PATH by the ZORTA 3.30 tour"}));
}

TEST(TourScript, EscapeAtTheFirstScreenChangesNothing) {
  Tour tour;
  ScriptRun& run = tour.run();
  EXPECT_EQ(run.run("{Esc}").end, RunOutcome::End::Exited);
  EXPECT_FALSE(run.drive().exists("ZTOUR"));
  EXPECT_FALSE(run.drive().exists("ZTOUR.LOG"));
  EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"), AUTOEXEC);
}

}  // namespace
}  // namespace install
