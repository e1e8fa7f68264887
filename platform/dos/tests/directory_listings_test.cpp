// What a directory holds, kept between look-ups: what another program does there still
// shows at the next look-up.
#include "platform/dos/internal/directory_listings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

using Seen = std::map<std::string, std::vector<std::string>>;

// Sorts the host names within each group, so that the comparisons do not depend on the order in
// which the listing gives them.
Seen seen(DirectoryListings& listings, const std::string& directory) {
  Seen result;
  for (const auto& [name, hostNames] : listings.groups(directory)) {
    std::vector<std::string> sorted = hostNames;
    std::sort(sorted.begin(), sorted.end());
    result[name] = sorted;
  }
  return result;
}

// One listings object serves every look-up here, so names kept from an earlier one would show up
// as a wrong result.
TEST(DirectoryListings, WhatAnotherProgramDoesShowsAtTheNextLookUp) {
  DirectoryListings listings;
  TempDirectory directory;
  directory.write("README.TXT", "");
  directory.write("a long host name.txt", "");  // no 8.3 name: never seen
  EXPECT_EQ(seen(listings, directory.path()), (Seen{{"README.TXT", {"README.TXT"}}}));
  // On the host this is a second file beside README.TXT, but both read as one DOS name and so
  // share a group.
  directory.write("readme.txt", "");
  directory.write("Notes.Doc", "");
  EXPECT_EQ(seen(listings, directory.path()),
            (Seen{{"NOTES.DOC", {"Notes.Doc"}}, {"README.TXT", {"README.TXT", "readme.txt"}}}));
  std::rename(directory.file("Notes.Doc").c_str(), directory.file("plan.doc").c_str());
  // Only one of the group's two host names goes, so the group must stay with the other.
  std::remove(directory.file("README.TXT").c_str());
  EXPECT_EQ(seen(listings, directory.path()), (Seen{{"PLAN.DOC", {"plan.doc"}}, {"README.TXT", {"readme.txt"}}}));
}

// The path asked for stays the same throughout while the directory behind it is swapped, removed
// and made anew, so names kept by path alone would be stale.
TEST(DirectoryListings, ADirectoryPutInAnothersPlaceIsReadAgain) {
  DirectoryListings listings;
  TempDirectory top;
  top.write("DISK/FIRST.DAT", "");
  top.write("OTHER/SECOND.DAT", "");
  EXPECT_EQ(seen(listings, top.file("DISK")), (Seen{{"FIRST.DAT", {"FIRST.DAT"}}}));
  std::filesystem::rename(top.file("DISK"), top.file("OLD"));
  std::filesystem::rename(top.file("OTHER"), top.file("DISK"));
  EXPECT_EQ(seen(listings, top.file("DISK")), (Seen{{"SECOND.DAT", {"SECOND.DAT"}}}));
  std::filesystem::remove_all(top.file("DISK"));
  // A directory that is gone gives no groups, and the listing must still notice when one is made
  // there again.
  EXPECT_EQ(seen(listings, top.file("DISK")), Seen{});
  top.write("DISK/THIRD.DAT", "");
  EXPECT_EQ(seen(listings, top.file("DISK")), (Seen{{"THIRD.DAT", {"THIRD.DAT"}}}));
  // The directory moved away is not watched for its new place's sake.
  top.write("OLD/MOVED.DAT", "");
  EXPECT_EQ(seen(listings, top.file("DISK")), (Seen{{"THIRD.DAT", {"THIRD.DAT"}}}));
}

TEST(DirectoryListings, ManyChangesBetweenTwoLookUps) {
  DirectoryListings listings;
  TempDirectory directory;
  // This look-up of the empty directory comes first so that the changes below meet a listing
  // already kept.
  EXPECT_EQ(seen(listings, directory.path()), Seen{});
  for (int number = 0; number < 3000; ++number) directory.write("f" + std::to_string(number) + ".dat", "");
  // The even numbers go, which leaves the 1500 odd ones of 3000: F2999.DAT stays and F2998.DAT
  // does not. No look-up comes between, so the next must account for all 4500 changes at once.
  for (int number = 0; number < 3000; number += 2) {
    std::remove(directory.file("f" + std::to_string(number) + ".dat").c_str());
  }
  const Seen now = seen(listings, directory.path());
  EXPECT_EQ(now.size(), 1500u);
  EXPECT_TRUE(now.contains("F2999.DAT"));
  EXPECT_FALSE(now.contains("F2998.DAT"));
}

}  // namespace
}  // namespace platform
