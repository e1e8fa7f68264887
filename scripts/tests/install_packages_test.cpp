// The package step of the set-up, against stand-ins for dpkg, apt-get, sudo and id that
// behave as Debian's do in the cases a newcomer meets.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "scripts/tests/script_host.h"

namespace scripts {
namespace {

using testing::ScriptHost;

// The packages the step looks at, one a line, as the set-up keeps them.
std::vector<std::string> packageList() {
  // If the list cannot be opened, the loop below ends at once and the result is empty, so no
  // package would get a status file.
  std::ifstream file(testing::sourceScript("scripts/packages.txt"));
  std::vector<std::string> packages;
  for (std::string line; std::getline(file, line);) {
    // A blank line would otherwise become a package with an empty name, seeded as a status file
    // that names nothing.
    if (!line.empty()) packages.push_back(line);
  }
  return packages;
}
const std::string INSTALLED = "install ok installed";

// Status lines live in $STATE/status.PACKAGE; a package without one is unknown to dpkg.
const char* const DPKG_QUERY = R"sh(for package; do :; done
[ -f "$STATE/status.$package" ] || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
read -r status <"$STATE/status.$package"
printf '%s' "$status")sh";
const char* const ID = R"sh([ -n "$AS_ROOT" ] && echo 0 || echo "$USER_ID")sh";
const char* const SUDO = R"sh(while [ $# -gt 0 ]; do case $1 in *=*) export "$1"; shift ;; *) break ;; esac; done
AS_ROOT=1 exec "$@")sh";
// Only root may install; a package is found only once the lists have been fetched, which
// fails while the machine is offline. Like apt-get, it says a lot.
const char* const APT_GET = R"sh(echo "  with DEBIAN_FRONTEND=$DEBIAN_FRONTEND" >>"$STUB_LOG"
if [ -z "$AS_ROOT" ] && [ "$USER_ID" != 0 ]; then
  echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), are you root?" >&2
  exit 100
fi
command=$1
shift
if [ "$command" = update ]; then
  [ -f "$STATE/offline" ] && { echo "E: Failed to fetch the lists" >&2; exit 100; }
  : >"$STATE/lists"
  exit 0
fi
status=0
for package; do
  case $package in -*) continue ;; esac
  if [ -f "$STATE/lists" ]; then
    echo "Unpacking $package ..."
    echo "Setting up $package ..."
    echo "install ok installed" >"$STATE/status.$package"
  else echo "E: Unable to locate package $package" >&2; status=100; fi
done
exit $status)sh";

// The rows below name their fields, and C++ wants such names in the order of declaration, so
// moving a field here means moving it in each row.
struct Case {
  const char* name;                             // the test's name
  // Keys must be names from the package list, since the test seeds statuses by going through that
  // list. A listed package without an entry here counts as installed.
  std::map<std::string, std::string> statuses;  // the packages not installed: dpkg's status, "" for none
  int userId;
  bool hasSudo;
  bool listsFetched;
  bool offline;                       // fetching the lists fails
  // One run of apt-get leaves two entries, its command line and the frontend it saw. Through sudo
  // it leaves three, with the sudo line first.
  std::vector<std::string> aptCalls;  // the calls that reach apt-get, and how
  std::vector<std::string> shown;     // what the step prints, line by line; LOG stands for the log's path
  int status;                         // the step's exit status
};

const std::string UPDATE = "apt-get update -qq";
// Ends in a blank so that a row can append the subcommand and its arguments.
const std::string ROOTLESS = "sudo DEBIAN_FRONTEND=noninteractive apt-get ";
const std::string FRONTEND = "  with DEBIAN_FRONTEND=noninteractive";

// The rows copy the strings above while the program starts up. Within one source file such objects
// are built in order of declaration, so those strings must stay above this table.
const Case CASES[] = {
    {.name = "EverythingThere",
     .statuses = {},
     .userId = 0,
     .hasSudo = true,
     .listsFetched = true,
     .offline = false,
     .aptCalls = {},
     .shown = {},
     .status = 0},
    {.name = "RemovedButNotPurgedIsMissing",
     .statuses = {{"tmux", "deinstall ok config-files"}},
     .userId = 0,
     .hasSudo = true,
     .listsFetched = true,
     .offline = false,
     .aptCalls = {UPDATE, FRONTEND, "apt-get install -y tmux", FRONTEND},
     .shown = {"Installing 1 package (log: LOG) ...", "  tmux", "  refreshing the package lists ...",
               "  unpacking and setting them up ..."},
     .status = 0},
    {.name = "EmptyPackageListsAreFetchedFirst",
     .statuses = {{"libvterm-dev", ""}, {"g++", ""}},
     .userId = 0,
     .hasSudo = true,
     .listsFetched = false,
     .offline = false,
     .aptCalls = {UPDATE, FRONTEND, "apt-get install -y g++ libvterm-dev", FRONTEND},
     .shown = {"Installing 2 packages (log: LOG) ...", "  g++ libvterm-dev", "  refreshing the package lists ...",
               "  unpacking and setting them up ..."},
     .status = 0},
    {.name = "AUserWhoIsNotRootGoesThroughSudo",
     .statuses = {{"libvterm-dev", ""}},
     .userId = 1000,
     .hasSudo = true,
     .listsFetched = false,
     .offline = false,
     .aptCalls = {ROOTLESS + "update -qq", UPDATE, FRONTEND, ROOTLESS + "install -y libvterm-dev",
                  "apt-get install -y libvterm-dev", FRONTEND},
     .shown = {"Installing 1 package with sudo, which may ask for your password (log: LOG) ...", "  libvterm-dev",
               "  refreshing the package lists ...", "  unpacking and setting them up ..."},
     .status = 0},
    {.name = "AUserWithoutSudoIsToldWhatToDo",
     .statuses = {{"libvterm-dev", ""}, {"tmux", "deinstall ok config-files"}},
     .userId = 1000,
     .hasSudo = false,
     .listsFetched = true,
     .offline = false,
     .aptCalls = {},
     .shown = {"These packages are missing: libvterm-dev tmux.",
               "Install them as root, or install sudo, and run this again."},
     .status = 1},
    {.name = "AFailureShowsTheEndOfTheLog",
     .statuses = {{"tmux", ""}},
     .userId = 0,
     .hasSudo = true,
     .listsFetched = false,
     .offline = true,
     .aptCalls = {UPDATE, FRONTEND, "apt-get install -y tmux", FRONTEND},
     .shown = {"Installing 1 package (log: LOG) ...", "  tmux", "  refreshing the package lists ...",
               "  refreshing the package lists failed; trying with the lists there are",
               "  unpacking and setting them up ...", "$ apt-get update -qq", "E: Failed to fetch the lists",
               "$ apt-get install -y tmux", "E: Unable to locate package tmux",
               "Installing the packages failed; the whole log is in LOG."},
     .status = 1},
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the row.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InstallPackages : public ::testing::TestWithParam<Case> {};

// Each row seeds a fresh host, runs the real script once, then checks four things: the calls to
// apt-get, the text shown, the exit status and what ended up installed.
TEST_P(InstallPackages, CallsAndTells) {
  const Case& c = GetParam();
  ScriptHost host;
  // Only the first element spells out std::pair, which fixes the list's element type; the others
  // are converted to it.
  for (const auto& [name, body] : {std::pair{"dpkg-query", DPKG_QUERY}, {"id", ID}, {"apt-get", APT_GET}}) {
    host.stub(name, body);
  }
  if (c.hasSudo) host.stub("sudo", SUDO);
  for (const auto& package : packageList()) {
    const auto status = c.statuses.find(package);
    // There are three ways to seed a package: no entry gives an installed one, a text gives that
    // status, and "" writes no file, so that dpkg-query exits with 1. For example, tmux with
    // "deinstall ok config-files" is known to dpkg but not installed.
    if (status == c.statuses.end()) host.directory().write("state/status." + package, INSTALLED + "\n");
    else if (!status->second.empty()) host.directory().write("state/status." + package, status->second + "\n");
  }
  if (c.listsFetched) host.directory().write("state/lists", "");
  if (c.offline) host.directory().write("state/offline", "");
  const std::string log = host.directory().file("apt.log");

  // Nothing but the stand-ins is on PATH: the step needs no other command.
  const auto result =
      host.run("/bin/bash " + testing::shellQuoted(testing::sourceScript("scripts/install-packages.sh")) + " " +
                   testing::shellQuoted(log),
               {"USER_ID=" + std::to_string(c.userId)}, false);

  std::vector<std::string> aptCalls;
  for (const auto& call : host.calls()) {
    // Calls to dpkg-query and id are dropped, so how often the script asks them is left open; the
    // order of the remaining lines is checked.
    if (call.starts_with("apt-get") || call.starts_with("sudo") || call.starts_with("  with")) aptCalls.push_back(call);
  }
  EXPECT_EQ(aptCalls, c.aptCalls);
  std::string expected;
  // Takes each line by copy, because the row is const and the placeholder is replaced in place.
  for (std::string line : c.shown) {
    if (const size_t at = line.find("LOG"); at != std::string::npos) line.replace(at, 3, log);
    expected += line + "\n";
  }
  // What apt says is in the log, not on the screen.
  EXPECT_EQ(result.output, expected);
  // Where nothing had to be installed there is no such output to look for, and a failed install
  // never gets as far as printing it.
  if (!c.aptCalls.empty() && c.status == 0) {
    EXPECT_NE(host.directory().read("apt.log").find("Setting up "), std::string::npos);
  }
  EXPECT_EQ(result.status, c.status) << result.output;
  // Success must have installed each package that was missing, and failure none of them. The file
  // is looked for before it is read, as a package seeded with "" may still have none.
  for (const auto& [package, before] : c.statuses) {
    const std::string status = "state/status." + package;
    const bool installed = host.directory().exists(status) && host.directory().read(status) == INSTALLED + "\n";
    EXPECT_EQ(installed, c.status == 0) << package;
  }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InstallPackages, ::testing::ValuesIn(CASES),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace scripts
