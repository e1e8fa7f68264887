// Placeholder until the host-directory file services land: every call fails with
// InvalidFunction, so programs built on top of it compile and report cleanly.
#include "platform/dos.h"

namespace platform {

struct Dos::State {
  // The devices and the clock are held by reference and not owned, so both must outlive the Dos
  // object.
  DosConfig config;
  Devices& devices;
  Clock& clock;
};

DirSearch::DirSearch(std::vector<DirEntry> entries, DosError error) : entries_(std::move(entries)), error_(error) {
  // A search that succeeded but matched nothing becomes an error here, so with no error there is
  // at least one entry.
  if (error_ == DosError::None && entries_.empty()) error_ = DosError::FileNotFound;
}

DosError DirSearch::next() {
  // A search that failed at the start, or has run out, answers NoMoreFiles from here on, whatever
  // the first error was.
  if (error_ != DosError::None) return error_ = DosError::NoMoreFiles;
  if (++index_ >= entries_.size()) error_ = DosError::NoMoreFiles;
  return error_;
}

Dos::Dos(DosConfig config, Devices& devices, Clock& clock)
    : state_(std::make_unique<State>(State{std::move(config), devices, clock})) {}
Dos::~Dos() = default;

int Dos::currentDrive() const { return 2; }
DosError Dos::setCurrentDrive(int) { return DosError::InvalidFunction; }
// The range test comes first because it guards the index; 0 is A and 25 is Z.
bool Dos::driveExists(int drive) const { return drive >= 0 && drive < 26 && state_->config.drives[drive].has_value(); }
DosResult<std::string> Dos::currentDirectory(int) const { return DosError::InvalidFunction; }
std::string Dos::currentPath() const { return "C:\\"; }
DosError Dos::changeDirectory(std::string_view) { return DosError::InvalidFunction; }
DosError Dos::makeDirectory(std::string_view) { return DosError::InvalidFunction; }
DosError Dos::removeDirectory(std::string_view) { return DosError::InvalidFunction; }
DosResult<FileHandle> Dos::open(std::string_view, OpenMode) { return DosError::InvalidFunction; }
DosResult<FileHandle> Dos::create(std::string_view, uint8_t) { return DosError::InvalidFunction; }
DosResult<size_t> Dos::read(FileHandle, std::span<uint8_t>) { return DosError::InvalidFunction; }
DosResult<size_t> Dos::write(FileHandle, std::string_view) { return DosError::InvalidFunction; }
DosResult<uint32_t> Dos::seek(FileHandle, int64_t, SeekOrigin) { return DosError::InvalidFunction; }
DosResult<uint32_t> Dos::length(FileHandle) { return DosError::InvalidFunction; }
DosError Dos::close(FileHandle) { return DosError::InvalidFunction; }
DosResult<DosStamp> Dos::fileStamp(FileHandle) { return DosError::InvalidFunction; }
DosError Dos::setFileStamp(FileHandle, DosStamp) { return DosError::InvalidFunction; }
DosError Dos::remove(std::string_view) { return DosError::InvalidFunction; }
DosError Dos::rename(std::string_view, std::string_view) { return DosError::InvalidFunction; }
DirSearch Dos::findFirst(std::string_view, uint8_t) { return DirSearch({}, DosError::FileNotFound); }
DosResult<DiskFree> Dos::diskFree(int) const { return DosError::InvalidFunction; }
DosResult<uint8_t> Dos::logicalDriveMap(int) const { return uint8_t{0}; }
DosError Dos::setLogicalDrive(int) { return DosError::None; }
int Dos::versionMajor() const { return state_->config.versionMajor; }
int Dos::versionMinor() const { return state_->config.versionMinor; }
std::optional<std::string> Dos::environment(std::string_view name) const {
  auto found = state_->config.environment.find(std::string(name));
  // Nullopt means the variable is not set; one set to nothing comes back as an empty string.
  if (found == state_->config.environment.end()) return std::nullopt;
  return found->second;
}
CalendarDate Dos::date() { return state_->clock.date(); }
TimeOfDay Dos::time() { return state_->clock.time(); }
DosResult<std::string> Dos::hostPath(std::string_view) const { return DosError::InvalidFunction; }
const DosConfig& Dos::config() const { return state_->config; }

DosStamp packStamp(CalendarDate date, TimeOfDay time) {
  // The date holds the years since 1980 from bit 9, the month from bit 5 and the day below; the
  // time holds hours from bit 11, minutes from bit 5 and half seconds below. 14 March 1995 gives
  // 15 << 9 | 3 << 5 | 14 = 7790, and 13:45:31 gives 13 << 11 | 45 << 5 | 15 = 28079.
  return DosStamp{static_cast<uint16_t>(((date.year - 1980) << 9) | (date.month << 5) | date.day),
                  static_cast<uint16_t>((time.hour << 11) | (time.minute << 5) | (time.second / 2))};
}

CalendarDate stampDate(DosStamp stamp) {
  // Undoes the date half of packStamp: 7790 gives 1980 + 15, month 3, day 14. The stamp has
  // nothing for the last field, which is set to 0.
  return CalendarDate{1980 + (stamp.date >> 9), (stamp.date >> 5) & 15, stamp.date & 31, 0};
}

// Seconds come back even, since packStamp halved them: 28079 gives 13:45:30 for a time that was
// 13:45:31. Hundredths are not in the stamp either.
TimeOfDay stampTime(DosStamp stamp) { return TimeOfDay{stamp.time >> 11, (stamp.time >> 5) & 63, (stamp.time & 31) * 2, 0}; }

}  // namespace platform
