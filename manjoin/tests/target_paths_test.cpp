/*
 * Checks how a typed directory is cleaned, and how drive and directory combine into the target's
 * names.
 */
#include "manjoin/target_paths.h"

#include <gtest/gtest.h>

namespace manjoin {
namespace {

TEST(TargetPaths, DirectoryAnswersAreCleaned) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"ZORTA330", "ZORTA330"},
      {"\\ZORTA330\\", "ZORTA330"},
      {"  zorta330  ", "ZORTA330"},
      {"\\", ""},
      {"", ""},
      {"   ", ""},
      {"\\\\A\\\\", "\\A\\"},
      {"a\\b\\c", "A\\B\\C"},
      {" \\DOCS", "DOCS"},
  };
  for (const auto& [answer, directory] : cases) EXPECT_EQ(cleanDirectoryAnswer(answer), directory) << answer;
}

TEST(TargetPaths, TargetNames) {
  const TargetPaths deep{drivePrefixFor("c"), "ZORTA330\\DOC"};
  EXPECT_EQ(deep.targetDir(), "C:\\ZORTA330\\DOC");
  EXPECT_EQ(deep.targetFile(), "C:\\ZORTA330\\DOC\\ZORTASW.DOC");
  // An empty directory means the root, whose single backslash must not be doubled before the file
  // name.
  const TargetPaths root{drivePrefixFor("C"), ""};
  EXPECT_TRUE(root.atRoot());
  EXPECT_EQ(root.targetDir(), "C:\\");
  EXPECT_EQ(root.targetFile(), "C:\\ZORTASW.DOC");
}

}  // namespace
}  // namespace manjoin
