// The README's pictures against what the programs draw now, by decoded pixels (another
// libpng may compress the same picture to other bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "platform/host/tests/command_run.h"
#include "platform/virtual/temp_directory.h"
#include "tools/screen_picture/png_file.h"
#include "tools/tests/picture_difference.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::CommandRun;
using platform::runCommand;

const std::string SOURCE = ZORTA_SOURCE_DIR;
// Both failure messages stream this straight after their own text, which is why it starts with a
// semicolon.
const std::string REGENERATE = "; tools/screenshots draws them anew";

// Bare names of the entries ending in .png, sorted by the set, so that two directories compare
// equal whatever order they are listed in. A directory that does not exist gives an empty set
// instead of the exception directory_iterator would throw, and so shows up as a difference in
// names.
std::set<std::string> picturesIn(const std::string& directory) {
  std::set<std::string> names;
  if (!fs::is_directory(directory)) return names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  }
  return names;
}

std::string joined(const std::set<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += " " + name;
  return text;
}

// Runs the script as it is run to make the pictures, into `directory`; its words when it fails.
std::optional<std::string> drawNow(const std::string& directory) {
  // The shell gets each path in single quotes, so a blank in a directory name does not split it
  // into two arguments.
  const CommandRun run = runCommand("'" + SOURCE + "/tools/screenshots' --runner '" + ZORTA_BINARY_DIR +
                                    "/tools/zorta-run' --out '" + directory + "'");
  if (run.status == 0) return std::nullopt;
  return run.output;
}

TEST(ReadmePictures, AreWhatTheProgramsDrawNow) {
  platform::TempDirectory now;
  const auto failure = drawNow(now.path());
  // The streamed part is evaluated only when the assertion fails, so the optional is dereferenced
  // only when it holds the script's output.
  ASSERT_FALSE(failure) << "tools/screenshots failed:\n" << *failure;
  const std::string committed = SOURCE + "/docs/screens";
  const std::set<std::string> drawn = picturesIn(now.path());
  // With nothing drawn, the loop below would compare nothing, and a missing docs/screens would
  // count as equal.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(picturesIn(committed), drawn)
      << "docs/screens holds" << joined(picturesIn(committed)) << ", the script draws" << joined(drawn) << REGENERATE;
  const std::string kept = std::string(ZORTA_BINARY_DIR) + "/tools/screens-now";
  std::ifstream readmeFile(SOURCE + "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
  for (const std::string& name : drawn) {
    EXPECT_NE(readme.find("(docs/screens/" + name + ")"), std::string::npos) << "the README does not show " << name;
    // A name missing from docs/screens has already failed the comparison of the sets, and there is
    // no committed file for readPng to read.
    if (!fs::exists(committed + "/" + name)) continue;
    const auto difference = pictureDifference(readPng(committed + "/" + name), readPng(now.file(name)));
    if (!difference) continue;
    fs::create_directories(kept);
    // The copy goes to the build tree, so the path in the message lies outside the temporary
    // directory. Without overwrite_existing, a copy left by an earlier failing run would make
    // copy_file throw.
    fs::copy_file(now.file(name), kept + "/" + name, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "docs/screens/" << name << " is not what the programs draw now: " << *difference
                  << "; the new one is " << kept << "/" << name << REGENERATE;
  }
}

}  // namespace
}  // namespace tools
