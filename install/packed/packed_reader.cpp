/*
 * Holds at most one packed file open and supplies its bytes to the ByteSource base, which gets
 * each new block through refill.
 */
#include "install/packed/packed_reader.h"

#include "install/files/file_errors.h"

namespace install {

uint16_t PackedReader::openPacked(std::string_view path) {
  closePacked();
  const auto opened = dos_.open(path, platform::OpenMode::Read);
  if (!opened) return filePanelCode(opened.error());
  handle_ = *opened;
  setBlock({});
  return 0;
}

void PackedReader::closePacked() {
  if (!handle_) return;
  dos_.close(*handle_);
  handle_.reset();
  setBlock({});
}

bool PackedReader::refill() {
  if (!handle_) return false;
  const auto read = dos_.read(*handle_, block_);
  // A failed read and the end of the file look the same to the caller: no more bytes.
  if (!read || *read == 0) return false;
  setBlock(std::span<const uint8_t>(block_.data(), *read));
  return true;
}

}  // namespace install
