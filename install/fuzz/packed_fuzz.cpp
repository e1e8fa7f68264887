#include "install/fuzz/packed_fuzz.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "install/packed/lzw_codes.h"
#include "install/packed/lzw_decoder.h"
#include "install/packed/packed_container.h"
#include "install/packed/packed_extraction.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace install::fuzz {
namespace {

constexpr const char* PACKED = "PRODUCT.PAK";
constexpr const char* DESTINATION = "OUT";

using Members = std::map<std::string, std::string>;

// The members the extraction must write: each whole one before the first that fails, by
// the name it is written under (a later one of the same name replacing an earlier).
Members decodeAlone(std::span<const uint8_t> input) {
  LzwDecoder decoder;
  if (lzwBegin(decoder, MAX_WIDTH) != LZW_READY) std::abort();
  SpanSource source(input);
  Members members;
  for (;;) {
    const StoredName stored = readStoredName(source);
    const std::optional<std::string> name = memberFileName(stored.name);
    if (stored.read != NameRead::Name || !name) return members;
    StringSink bytes;
    if (lzwExpand(decoder, source, bytes) != LzwOutcome::Complete) return members;
    members[*name] = bytes.bytes();
  }
}

// The packed file beside the destination, and in the destination exactly the whole
// members: no part of one that failed, no temporary file.
void checkWhatWasWritten(const platform::TempDirectory& drive, const Members& expected) {
  for (const auto& entry : std::filesystem::directory_iterator(drive.path())) {
    const std::string name = entry.path().filename().string();
    if (name != PACKED && name != DESTINATION) std::abort();
  }
  Members written;
  for (const auto& entry : std::filesystem::directory_iterator(drive.file(DESTINATION))) {
    const std::string name = entry.path().filename().string();
    written[name] = drive.read(std::string(DESTINATION) + "/" + name);
  }
  if (written != expected) std::abort();
}

}  // namespace

void runPackedInput(std::span<const uint8_t> input) {
  const Members expected = decodeAlone(input);
  platform::TempDirectory drive;
  drive.write(PACKED, std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  drive.makeDirectory(DESTINATION);
  const auto vm = platform::VirtualMachine::onDirectory(drive.path());
  const platform::Program program = [](platform::Machine& machine, const std::string&) {
    const ScriptImage image;
    InstallRun run(machine, image);
    extractArchive(run, std::string("C:\\") + PACKED, std::string("C:\\") + DESTINATION, {34, 12, 15, 1}, false);
    return 0;
  };
  // Nothing here asks the user anything: the run ends by itself.
  if (vm->run(program).end != platform::RunOutcome::End::Exited) std::abort();
  checkWhatWasWritten(drive, expected);
}

}  // namespace install::fuzz
