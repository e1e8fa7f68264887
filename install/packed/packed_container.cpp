/*
 * Reads and writes the members' framing: a name, a zero byte, then the compressed stream. After
 * readStoredName the same source must be decoded up to the stream's end before the next name can
 * be read.
 */
#include "install/packed/packed_container.h"

#include "install/packed/lzw_encoder.h"
#include "platform/dos/dos_names.h"

namespace install {

StoredName readStoredName(ByteSource& source) {
  StoredName stored;
  int byte = source.next();
  // Only one zero is skipped; a second one ends the name at once, giving an empty name marked as
  // read.
  if (byte == 0) byte = source.next();
  for (; byte > 0; byte = source.next()) stored.name += static_cast<char>(byte);
  if (byte == 0) {
    stored.read = NameRead::Name;
  } else {
    // The bytes ended: with no character read, even after a lone separator, that is the end of the
    // file.
    stored.read = stored.name.empty() ? NameRead::EndOfFile : NameRead::Cut;
  }
  return stored;
}

void writeMemberName(ByteSink& sink, std::string_view name) {
  sink.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  const uint8_t terminator = 0;
  sink.write(std::span<const uint8_t>(&terminator, 1));
}

void writeMember(ByteSink& sink, std::string_view name, std::span<const uint8_t> bytes) {
  writeMemberName(sink, name);
  lzwCompress(bytes, sink);
}

std::optional<std::string> memberFileName(std::string_view storedName) {
  const std::string name = platform::splitAtName(storedName).name;
  if (platform::isDeviceName(name)) return std::nullopt;
  return platform::dosName(name);
}

}  // namespace install
