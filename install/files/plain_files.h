#pragma once
// The files a wildcard pattern of a copy or delete step stands for: what a directory search
// returns, in its order, without directories, hidden and system files (and the volume
// label), which the install steps never touch. The names are bare 8.3 names, so a pattern
// never reaches outside the directory it is searched in.

#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace install {

std::vector<std::string> plainFiles(platform::DirSearch search);

// The search itself: every entry the pattern matches, asked for with all attributes so
// that what is passed over is passed over here.
std::vector<std::string> plainFilesMatching(platform::Dos& dos, std::string_view pattern);

}  // namespace install
