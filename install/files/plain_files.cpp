/*
 * Walks a DOS directory search to its end and keeps the bare names of the entries whose attributes
 * share no bit with one mask.
 */
#include "install/files/plain_files.h"

namespace install {
namespace {

constexpr uint8_t PASSED_OVER =
    platform::attr::DIRECTORY | platform::attr::HIDDEN | platform::attr::SYSTEM | platform::attr::VOLUME_LABEL;

}  // namespace

std::vector<std::string> plainFiles(platform::DirSearch search) {
  std::vector<std::string> names;
  for (; search.found(); search.next()) {
    // The read-only bit is not in the mask, so read-only files are listed too.
    if ((search.entry().attributes & PASSED_OVER) == 0) names.push_back(search.entry().name);
  }
  return names;
}

std::vector<std::string> plainFilesMatching(platform::Dos& dos, std::string_view pattern) {
  constexpr uint8_t EVERY_KIND = platform::attr::DIRECTORY | platform::attr::HIDDEN | platform::attr::SYSTEM;
  return plainFiles(dos.findFirst(pattern, EVERY_KIND));
}

}  // namespace install
