#pragma once
// The headers the source files of this tree include, read as text: the layering rules
// judge a file by what it includes, never by what it links.

#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct SourceInclude {
  std::string file;    // the including file from the top of the tree ("arclist/viewer.cpp")
  int line;            // from 1
  std::string header;  // as written between the quotes or brackets ("platform/screen.h")
};

// The includes of one file's text.
std::vector<SourceInclude> includesIn(const std::string& file, std::string_view text);

// The includes of every .h and .cpp file of the tree at `top` that is one of these paths or
// lies below one of them ("platform/", "install/install_run.h").
std::vector<SourceInclude> includesBelow(const std::string& top, const std::vector<std::string_view>& paths);

}  // namespace layering
