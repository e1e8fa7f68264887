/*
 * Asks DOS for the drive's label entry and turns the file-style name it returns into the plain
 * label.
 */
#include "install/files/volume_label.h"

namespace install {
namespace {

constexpr size_t SPLIT_STOP = 8;

}  // namespace

std::string volumeLabel(platform::Dos& dos, std::string_view drive) {
  const platform::DirSearch search = dos.findFirst(std::string(drive) + "*.*", platform::attr::VOLUME_LABEL);
  if (!search.found()) return {};
  std::string label = search.entry().name;
  // A stop elsewhere stays: "DISK.1" is returned unchanged.
  if (label.size() > SPLIT_STOP && label[SPLIT_STOP] == '.') label.erase(SPLIT_STOP, 1);
  return label;
}

}  // namespace install
