/*
 * Reads and rewrites the settings block that lies at a fixed offset inside the host program's
 * file. decodeHostSettings and encodeHostSettings walk the same fields in the same order and
 * widths, so a change to one needs the same change in the other. The tool's SettingsReading
 * decides how a read goes: straight to an open for update, or a search first, with defaults when
 * the file is absent or too short. File failures are held back until the handle is closed, then
 * thrown.
 */
#include "console/host_settings.h"

#include "console/dos_failure.h"
#include "console/file_search.h"
#include "console/text_trim.h"

namespace console {
namespace {

// Walks the block field by field. Bytes past its end read as zero, so a block cut short still
// decodes, with zeros for the rest.
class BlockReader {
 public:
  explicit BlockReader(std::string_view block) : block_(block) {}

  std::string text(size_t width) {
    std::string out(width, '\0');
    for (size_t i = 0; i < width; ++i) out[i] = byteAt(position_ + i);
    position_ += width;
    return out;
  }
  int16_t word() {
    // Low byte first. Both go through uint8_t, or a byte of 80h and above would be sign-extended
    // and spoil the other half: FFh FFh gives -1, 07h 00h gives 7.
    const auto low = static_cast<uint8_t>(byteAt(position_));
    const auto high = static_cast<uint8_t>(byteAt(position_ + 1));
    position_ += 2;
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
  }

 private:
  char byteAt(size_t index) const { return index < block_.size() ? block_[index] : '\0'; }
  std::string_view block_;
  size_t position_ = 0;
};

// Cuts or pads with blanks to exactly `width`, since every later field's place depends on it.
void putText(std::string& out, std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  out += field;
}

void putWord(std::string& out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  out += static_cast<char>(bits & 0xFF);
  out += static_cast<char>(bits >> 8);
}

// Works out the fields the block does not hold. The port number is the fourth character of
// defaultPort: "LPT2:" gives 2 and so the second driver. A digit from 4 to 9 is kept as the number
// but selects no driver; anything but a digit gives 0.
void deriveDriverView(HostSettings& settings) {
  for (size_t i = 0; i < 3; ++i) settings.assignedDriver[i] = std::string(trimBlanks(settings.portDriver[i]));
  const char digit = settings.defaultPort.size() > 3 ? settings.defaultPort[3] : '\0';
  settings.defaultPortNumber = static_cast<int16_t>(digit >= '0' && digit <= '9' ? digit - '0' : 0);
  const int number = settings.defaultPortNumber;
  settings.currentDriver = number >= 1 && number <= 3 ? settings.assignedDriver[number - 1] : std::string();
}

struct BlockBytes {
  std::string bytes;   // what the file has of the block's first bytes; the rest reads as zero
  bool whole = false;  // the file is long enough to hold the whole block
};

BlockBytes readBlock(platform::Dos& dos, platform::OpenMode mode, size_t size) {
  const platform::FileHandle handle = valueOrThrow(dos.open(HOST_PROGRAM_FILE, mode), HOST_PROGRAM_FILE);
  BlockBytes block{std::string(size, '\0'), false};
  const auto length = dos.length(handle);
  auto failure = length.error();
  if (failure == platform::DosError::None) {
    // Measured against the full block even when `size` asks for the colours alone.
    block.whole = *length >= HOST_SETTINGS_OFFSET + HOST_SETTINGS_SIZE;
    failure = dos.seek(handle, HOST_SETTINGS_OFFSET, platform::SeekOrigin::Start).error();
  }
  if (failure == platform::DosError::None) {
    auto bytes = std::span(reinterpret_cast<uint8_t*>(block.bytes.data()), block.bytes.size());
    auto read = dos.read(handle, bytes);
    failure = read.error();
    // A read may return fewer bytes than asked for; the string shrinks to what came.
    if (read) block.bytes.resize(*read);
  }
  // Closed whatever went wrong before, so no handle is left open; the earlier failure is thrown
  // ahead of one from the close.
  const auto closed = dos.close(handle);
  throwOnDosError(failure, HOST_PROGRAM_FILE);
  throwOnDosError(closed, HOST_PROGRAM_FILE);
  return block;
}

HostSettingsRead defaultsAfterSearch() {
  HostSettingsRead result;
  result.colours = DEFAULT_COLOURS;
  result.settings.defaultPort.clear();
  return result;
}

}  // namespace

// The text takes bytes 0 to 29 and the eight colours bytes 30 to 45. When only the colours were
// read, defaultPort comes out as zero bytes, so the port number is 0 and the current driver empty.
HostSettings decodeHostSettings(std::string_view block) {
  BlockReader in(block);
  HostSettings settings;
  settings.hostText = in.text(30);
  ColourScheme& c = settings.colours;
  for (int16_t* colour : {&c.normalFore, &c.normalBack, &c.barColour, &c.highlightFore, &c.panelFore, &c.panelBack,
                          &c.errorFore, &c.errorBack}) {
    *colour = in.word();
  }
  settings.hostTextA = in.text(6);
  settings.hostTextB = in.text(6);
  for (auto& value : settings.hostValues) value = in.text(4);
  for (auto& word : settings.hostWords) word = in.word();
  for (auto& driver : settings.portDriver) driver = in.text(DRIVER_NAME_WIDTH);
  settings.defaultPort = in.text(5);
  deriveDriverView(settings);
  return settings;
}

// The derived driver fields are not written; decoding works them out again from portDriver and
// defaultPort.
std::string encodeHostSettings(const HostSettings& settings) {
  std::string out;
  out.reserve(HOST_SETTINGS_SIZE);
  putText(out, settings.hostText, 30);
  const ColourScheme& c = settings.colours;
  for (int16_t colour :
       {c.normalFore, c.normalBack, c.barColour, c.highlightFore, c.panelFore, c.panelBack, c.errorFore, c.errorBack}) {
    putWord(out, colour);
  }
  putText(out, settings.hostTextA, 6);
  putText(out, settings.hostTextB, 6);
  for (const auto& value : settings.hostValues) putText(out, value, 4);
  for (int16_t word : settings.hostWords) putWord(out, word);
  for (const auto& driver : settings.portDriver) putText(out, driver, DRIVER_NAME_WIDTH);
  putText(out, settings.defaultPort, 5);
  return out;
}

HostSettingsRead readHostSettings(platform::Dos& dos, const ToolVariant& tool) {
  HostSettingsRead result;
  // No search comes first here, so a file that cannot be opened throws instead of giving the
  // defaults.
  if (tool.settingsReading == SettingsReading::OpenedForUpdate) {
    result.settings = decodeHostSettings(readBlock(dos, platform::OpenMode::ReadWrite, HOST_SETTINGS_SIZE).bytes);
    result.found = true;
    result.colours = result.settings.colours;
    return result;
  }
  if (!fileExists(dos, HOST_PROGRAM_FILE)) return defaultsAfterSearch();
  const size_t size =
      tool.settingsReading == SettingsReading::SearchedColoursOnly ? HOST_SETTINGS_COLOURS_END : HOST_SETTINGS_SIZE;
  const BlockBytes block = readBlock(dos, platform::OpenMode::Read, size);
  // Zero bytes for colours would draw black on black: a file that cannot hold the block
  // holds no settings.
  if (!block.whole) return defaultsAfterSearch();
  result.found = true;
  result.settings = decodeHostSettings(block.bytes);
  result.colours = result.settings.colours;
  return result;
}

// Changes portDriver alone; assignedDriver and currentDriver keep what they held until the block
// is decoded again.
void storeDriverNames(HostSettings& settings, const std::array<std::string, 3>& drivers) {
  for (size_t i = 0; i < 3; ++i) {
    std::string stored = drivers[i].substr(0, DRIVER_NAME_WIDTH);
    stored.resize(DRIVER_NAME_WIDTH, ' ');
    settings.portDriver[i] = stored;
  }
}

// Rewrites the whole block, not just the names, so `settings` must come from a read of the full
// block. The names are stored in it before the file is opened and stay there if the write fails.
void writeHostSettings(platform::Dos& dos, HostSettings& settings, const std::array<std::string, 3>& drivers) {
  storeDriverNames(settings, drivers);
  const std::string block = encodeHostSettings(settings);
  const platform::FileHandle handle =
      valueOrThrow(dos.open(HOST_PROGRAM_FILE, platform::OpenMode::ReadWrite), HOST_PROGRAM_FILE);
  auto failure = dos.seek(handle, HOST_SETTINGS_OFFSET, platform::SeekOrigin::Start).error();
  if (failure == platform::DosError::None) {
    auto written = dos.write(handle, block);
    failure = written.error();
    // DOS reports a full disk as a short count without an error, so the count has to be checked as
    // well.
    if (written && *written < block.size()) failure = platform::DosError::DiskFull;
  }
  const auto closed = dos.close(handle);
  throwOnDosError(failure, HOST_PROGRAM_FILE);
  throwOnDosError(closed, HOST_PROGRAM_FILE);
}

}  // namespace console
