/*
 * Asks DOS for directory matches with attribute 0, which leaves out hidden files, system files and
 * directories.
 */
#include "console/file_search.h"

#include <limits>

namespace console {

bool fileExists(platform::Dos& dos, std::string_view name) { return dos.findFirst(name, 0).found(); }

int16_t countMatchingFiles(platform::Dos& dos, std::string_view pattern) {
  platform::DirSearch search = dos.findFirst(pattern, 0);
  int16_t count = 0;
  // Stops at 32767, the largest count an int16_t holds.
  while (search.found() && count < std::numeric_limits<int16_t>::max()) {
    ++count;
    search.next();
  }
  return count;
}

}  // namespace console
