/*
 * Carries out DOS file services on lettered drives, each backed by a host directory or by disk
 * images. A path goes through locate(), which picks the drive and walks to the directory, and then
 * through fileTarget() or directoryPlace(), which find what the last name stands for; the drive
 * object does the actual work. Open files live in one table and are reached by handle. Services
 * share the current drive and one current directory per drive, and most start with
 * serviceBegins(), which has the host tree looked at afresh and runs the hook before any path is
 * resolved. The constructor settles the drives and the starting directory, and throws when no DOS
 * directory can be found to start in.
 */
#include "platform/dos/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/cp437.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/internal/directory_drive.h"
#include "platform/dos/internal/dos_dir_search.h"
#include "platform/dos/internal/dos_disk_free.h"
#include "platform/dos/internal/dos_errno.h"
#include "platform/dos/internal/dos_file_table.h"
#include "platform/dos/internal/dos_open_file.h"
#include "platform/dos/internal/dos_paths.h"
#include "platform/dos/internal/drive.h"
#include "platform/dos/internal/host_file_copy.h"
#include "platform/dos/internal/host_file_gather.h"
#include "platform/dos/internal/host_file_map.h"
#include "platform/dos/internal/image_drive.h"
#include "platform/runtime_failure.h"
#include "platform/startup_error.h"

namespace platform {
namespace {

using DriveMappings = std::array<std::optional<DriveMapping>, DRIVE_COUNT>;

// A mapping is a disk image when it names a regular file, or asks for what only images
// have; anything else is a host directory, one that is missing being a drive not ready.
bool isImageMapping(const DriveMapping& mapping) {
  // Either option decides the matter without looking at the host, so a directory given with one of
  // them is taken for an image here and then refused by imageDrive() with a message.
  if (mapping.writeProtected || !mapping.moreImages.empty()) return true;
  struct stat info {};
  return stat(mapping.hostRoot.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DriveMappings directoryMappings(const DriveMappings& drives) {
  DriveMappings directories;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    // Drives keep their index and image drives leave their slot empty. The DosState constructor
    // relies on this: a configured drive the tree does not have is made an image drive.
    if (drives[drive] && !isImageMapping(*drives[drive])) directories[drive] = drives[drive];
  }
  return directories;
}

std::string driveVariable(int drive) { return "DOS_DRIVE_" + std::string(1, static_cast<char>('A' + drive)); }

std::unique_ptr<Drive> imageDrive(const DriveMapping& mapping, int drive) {
  const std::string letter(1, static_cast<char>('A' + drive));
  // Only a directory drive takes its label from the configuration, so one given for an image stops
  // the start instead of being ignored.
  if (!mapping.label.empty()) {
    throw StartupError("DOS_LABEL_" + letter + "=\"" + cp437ToUtf8(mapping.label) + "\": drive " + letter +
                       ": is a disk image, which carries its own label");
  }
  std::vector<std::string> images{mapping.hostRoot};
  images.insert(images.end(), mapping.moreImages.begin(), mapping.moreImages.end());
  struct stat info {};
  for (const std::string& image : images) {
    // Only directories are refused here. An image that is missing passes this test, because stat
    // fails, and is left to ImageDrive.
    if (stat(image.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      throw StartupError(driveVariable(drive) + "=\"" + image +
                         "\": a directory; a set of disks and write protection are for disk images");
    }
  }
  return std::make_unique<ImageDrive>(images, mapping.writeProtected, driveVariable(drive));
}

struct DosState {
  // The order of the members matters. The tree is initialised from the member `config`, the
  // parameter having been moved from, so config must be declared before it. The tree and
  // localTimes come before `drives`, so they exist when the drives are made and are destroyed
  // after them.
  DosState(DosConfig dosConfig, Devices& dosDevices, Clock& dosClock)
      : config(std::move(dosConfig)), devices(dosDevices), clock(dosClock), tree(directoryMappings(config.drives)) {
    for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
      if (!config.drives[drive]) continue;
      if (tree.mapped(drive)) {
        drives[drive] = std::make_unique<DirectoryDrive>(tree, localTimes, drive, config.drives[drive]->label);
      } else {
        drives[drive] = imageDrive(*config.drives[drive], drive);
      }
    }
  }

  bool mapped(int drive) const { return drive >= 0 && drive < DRIVE_COUNT && drives[drive] != nullptr; }
  // None, InvalidDrive for a letter with no mapping, or the drive's own state, for a
  // service that goes on to use `wanted` there (the root: none).
  DosError driveState(int drive, const DirectoryPath& wanted = {}) const {
    // The mapping is tested first because `drives` has no object for an unmapped letter, and
    // `mapped` also turns away numbers outside the array.
    return mapped(drive) ? drives[drive]->ready(wanted) : DosError::InvalidDrive;
  }

  DosConfig config;
  Devices& devices;
  Clock& clock;
  LocalTimes localTimes;
  HostTree tree;  // the drives that are host directories
  std::array<std::unique_ptr<Drive>, DRIVE_COUNT> drives;
  int currentDrive = 2;  // C: until the start says otherwise
  std::array<DirectoryPath, DRIVE_COUNT> currentDirectories;
  FileTable files;
};

// A DOS path taken as far as the DOS side goes: its drive, the directory its last name
// lies in, and that name as written (empty for a root or a path ending in a separator).
struct Located {
  int drive = 0;
  DirectoryPath directory;
  std::string name;
};

// A file path resolved on its drive up to its last name.
struct FileTarget {
  // With `device` set, dosName and entry stay empty, so callers test the device first. With
  // neither device nor entry the name is free: a file could be made there, but none exists.
  int drive = 0;
  DirectoryPath directory;
  std::string dosName;
  std::optional<DirEntry> entry;
  std::optional<DeviceName> device;

  bool isDirectory() const { return entry && (entry->attributes & attr::DIRECTORY) != 0; }
  // The read-only bit of a directory is left out, so callers that must refuse directories ask
  // isDirectory() as well.
  bool isReadOnly() const { return entry && !isDirectory() && (entry->attributes & attr::READ_ONLY) != 0; }
};

DosResult<Located> locate(const DosState& state, std::string_view path) {
  // For "C:\GAMES\SAVE.DAT" the name becomes SAVE.DAT and the directory GAMES; for "C:\GAMES\" the
  // name stays empty and the directory is GAMES. Whether that directory exists is not settled
  // here: callers ask the drive's directoryThere().
  PathSplit split = splitPath(path);
  const int drive = split.drive.value_or(state.currentDrive);
  if (!state.mapped(drive)) return DosError::InvalidDrive;
  Located located{drive, {}, {}};
  if (!split.trailingSeparator && !split.components.empty()) {
    located.name = std::move(split.components.back());
    split.components.pop_back();
  }
  // A path without a leading separator starts at the current directory of its own drive, which
  // need not be the current drive: "D:X" starts where D: was left.
  auto directory = walkPath(split.absolute ? DirectoryPath{} : state.currentDirectories[drive], split.components);
  // A drive that is not ready says so before a path that leads nowhere on it.
  if (const DosError error = state.driveState(drive, directory.value_or(DirectoryPath{})); error != DosError::None) {
    return error;
  }
  state.drives[drive]->refresh();
  if (!directory) return DosError::PathNotFound;
  located.directory = std::move(*directory);
  return located;
}

// The whole path as a directory, "." and ".." in its last name applied too.
DosResult<DirectoryPath> wholeDirectory(const Located& located) {
  // An empty name means that locate() has already put the whole path into the directory.
  if (located.name.empty()) return located.directory;
  auto whole = walkPath(located.directory, {located.name});
  if (!whole) return DosError::PathNotFound;
  return std::move(*whole);
}

// A path taken as a directory: its drive and its 8.3 names from the root.
struct DirectoryPlace {
  int drive = 0;
  DirectoryPath path;
  // The path must not be empty, since a root has no parent. makeDirectory and removeDirectory turn
  // the root away before they call this.
  DirectoryPath parent() const { return DirectoryPath(path.begin(), path.end() - 1); }
};

DosResult<DirectoryPlace> directoryPlace(const DosState& state, std::string_view path) {
  const DosResult<Located> located = locate(state, path);
  if (!located) return located.error();
  // Existence is still open after this: a caller about to make the directory needs a place that is
  // not there yet.
  DosResult<DirectoryPath> whole = wholeDirectory(*located);
  if (!whole) return whole.error();
  return DirectoryPlace{located->drive, std::move(whole.value())};
}

bool namesADirectory(const Located& located) {
  return located.name.empty() || located.name == "." || located.name == "..";
}

// `invalidName` is what a last name that DOS cannot hold gives: opening looks for a file
// that cannot be there, creating has no place to put it.
DosResult<FileTarget> fileTarget(const DosState& state, std::string_view path, DosError invalidName) {
  const DosResult<Located> located = locate(state, path);
  if (!located) return located.error();
  const Drive& drive = *state.drives[located->drive];
  if (namesADirectory(*located)) {
    // A directory is there but is no file; DOS refuses such a name as it refuses a
    // directory's own name.
    const DosResult<DirectoryPath> whole = wholeDirectory(*located);
    if (!whole) return whole.error();
    // The wording depends on whether the directory exists: "C:\GAMES\" gives AccessDenied when
    // GAMES is there and PathNotFound when it is not.
    return drive.directoryThere(*whole) == DosError::None ? DosError::AccessDenied : DosError::PathNotFound;
  }
  // Checked before the device name is considered, so even a device name fails when the directory
  // written before it does not exist.
  if (const DosError error = drive.directoryThere(located->directory); error != DosError::None) return error;
  FileTarget target{located->drive, located->directory, {}, std::nullopt, deviceName(located->name)};
  // Returned before the name is converted and searched for, so a host file that happens to have a
  // device's name is not reached this way.
  if (target.device) return target;
  std::optional<std::string> name = dosName(located->name);
  if (!name) return invalidName;
  target.dosName = std::move(*name);
  DosResult<std::optional<DirEntry>> entry = drive.find(target.directory, target.dosName);
  // The search has three outcomes: an error, no entry, or an entry. Only the first ends here; a
  // missing file is a result that each caller judges for itself.
  if (!entry) return entry.error();
  target.entry = std::move(entry.value());
  return target;
}

// The Drive comes back writable from a const state because constness does not pass through the
// unique_ptr.
Drive& driveOf(const DosState& state, const FileTarget& target) { return *state.drives[target.drive]; }

DosResult<FileHandle> openDevice(DosState& state, const DeviceName& device, OpenMode mode) {
  // A device without a port is NUL, which needs nothing from the host's devices.
  if (!device.port) return state.files.add(OpenFile::nul(mode));
  PortOpen opened = state.devices.open(*device.port);
  if (!opened.stream) {
    const DosError error = dosErrorForCondition(opened.condition);
    // A port that gave no stream but no reason either is reported as GeneralFailure, so that a
    // failure does not go out carrying the code for success.
    return error == DosError::None ? DosError::GeneralFailure : error;
  }
  return state.files.add(OpenFile::port(std::move(opened.stream), mode));
}

DosStamp stampNow(DosState& state) { return packStamp(state.clock.date(), state.clock.time()); }

// A file made or emptied is dated by the DOS clock, not by the host's.
DosResult<FileHandle> addMadeFile(DosState& state, DosResult<std::unique_ptr<DriveFile>> made) {
  // The file already exists on the drive by now, so callers make sure beforehand that the table
  // has room for it.
  if (!made) return made.error();
  OpenFile file = OpenFile::diskFile(std::move(made.value()), OpenMode::ReadWrite);
  file.markChanged(stampNow(state));
  return state.files.add(std::move(file));
}

// The drive number of functions 36h and 440Eh: 0 the current drive, 1 = A.
int driveOfNumber(const DosState& state, int number) { return number == 0 ? state.currentDrive : number - 1; }

std::string joinDirectory(const DirectoryPath& directory) {
  std::string text;
  // There is no leading separator and the root gives an empty string: {GAMES, OLD} becomes
  // GAMES\OLD. currentPath() puts the letter and "C:\"-style prefix in front itself.
  for (const std::string& name : directory) text += (text.empty() ? "" : "\\") + name;
  return text;
}

// The DOS directory of a host directory below a drive root, or none when a name on the
// way is no 8.3 name.
std::optional<DirectoryPath> dosDirectoryBelow(const std::string& hostDirectory, const std::string& root) {
  DirectoryPath directory;
  // Purely a comparison of texts. "/srv/dos/Games/old" below "/srv/dos" gives {GAMES, OLD}; the
  // root itself gives ".", which is skipped and leaves the empty path of a DOS root.
  const std::filesystem::path below = std::filesystem::path(hostDirectory).lexically_relative(root);
  for (const auto& part : below) {
    const std::string name = part.string();
    if (name == "." || name.empty()) continue;
    if (!isVisibleHostName(name)) return std::nullopt;
    directory.push_back(upperAscii(name));
  }
  return directory;
}

std::vector<std::string> hostForms(const std::string& path) {
  std::string lexical = std::filesystem::path(path).lexically_normal().string();
  while (lexical.size() > 1 && lexical.back() == '/') lexical.pop_back();
  std::vector<std::string> forms{lexical};
  // The resolved path is added only where it differs, so that a start directory reached through a
  // symbolic link can still match a root written without it, or the other way round.
  if (auto real = realHostPath(path); real && *real != lexical) forms.push_back(*real);
  return forms;
}

struct StartPlace {
  // A negative drive means that no root holds the start directory.
  int drive = -1;
  std::string hostDirectory;  // as matched against the root
  std::string root;
};

// The drive whose host directory holds `start` most closely.
StartPlace startPlace(const DosState& state) {
  StartPlace best;
  if (state.config.startDirectory.empty()) return best;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    const std::optional<std::string> hostRoot = state.mapped(drive) ? state.drives[drive]->hostRoot() : std::nullopt;
    if (!hostRoot) continue;
    for (const std::string& root : hostForms(*hostRoot)) {
      for (const std::string& start : hostForms(state.config.startDirectory)) {
        // The longest root wins: with C: on /srv/dos and D: on /srv/dos/games, a start in
        // /srv/dos/games/old belongs to D:. Because the comparison is strict, two drives with
        // equally long roots leave the start with the earlier letter.
        if (hostPathWithin(start, root) && (best.drive < 0 || root.size() > best.root.size())) {
          best = StartPlace{drive, start, root};
        }
      }
    }
  }
  return best;
}

[[noreturn]] void throwUnreachableStart(const std::string& start, const std::string& why) {
  throw StartupError("The start directory \"" + start + "\" " + why +
                     "; map a drive onto it or above it with DOS_DRIVE_A ... DOS_DRIVE_Z, or name the DOS drive and "
                     "directory to start in with DOS_CD");
}

[[noreturn]] void throwBadStartPath(const std::string& path, DosError error) {
  throw StartupError("DOS_CD=\"" + cp437ToUtf8(path) +
                     "\": " + std::string(conditionText(conditionForDosError(error))));
}

// With `followHostDirectory` the host process stays in the DOS current directory, so a
// child program starts there.
void followHost(const DosState& state) {
  if (!state.config.followHostDirectory) return;
  // The current drive must be mapped here, as it is dereferenced without a test. Callers see to
  // that before they set it.
  const Drive& drive = *state.drives[state.currentDrive];
  const DosResult<std::string> host = drive.hostPath(state.currentDirectories[state.currentDrive], "");
  // A drive that is not ready, a disk image, or a directory the host will not enter, keeps
  // the host where it was; DOS only notices on access.
  if (host) (void)!chdir(host->c_str());
}

// Normal files always; directories, hidden and system files only when asked for.
std::vector<DirEntry> askedFor(std::vector<DirEntry> entries, uint8_t attributes) {
  constexpr uint8_t ASKED_FOR = attr::HIDDEN | attr::SYSTEM | attr::DIRECTORY;
  // An entry goes when it has one of these bits that was not asked for. Asking for directories
  // alone keeps a plain directory but drops a hidden one, as its HIDDEN bit is left over. Other
  // bits, such as READ_ONLY, do not hide an entry.
  std::erase_if(entries,
                [attributes](const DirEntry& entry) { return (entry.attributes & ASKED_FOR & ~attributes) != 0; });
  return entries;
}

// Where a file that must not be there yet is to be made: FileExists for a name that is taken
// (a file, a directory or a device), as function 5Bh answers.
DosResult<FileTarget> freeTarget(const DosState& state, std::string_view path) {
  // Tested before anything is looked up or made, because a file made without a free handle would
  // be left behind with nobody able to use it.
  if (state.files.full()) return DosError::TooManyOpenFiles;
  DosResult<FileTarget> target = fileTarget(state, path, DosError::PathNotFound);
  // A failed look-up does not enter this branch and is returned below with its own error.
  if (target && (target->device || target->entry)) return DosError::FileExists;
  return target;
}

}  // namespace

struct Dos::State : DosState {
  using DosState::DosState;

  void serviceBegins() const {
    // The tree is told first, so whatever the hook does and the service after it both work with a
    // fresh look at the host.
    lookAfresh();
    if (serviceHook) serviceHook();
  }

  // The host's drives and directories may have changed since the last service.
  void lookAfresh() const { tree.newService(); }

  void transferBegins() const {
    // A transfer counts as a service too, so both hooks run, the service hook first.
    serviceBegins();
    if (transferHook) transferHook();
  }

  std::function<void()> serviceHook;
  std::function<void()> transferHook;
};

Dos::Dos(DosConfig config, Devices& devices, Clock& clock)
    : state_(std::make_unique<State>(std::move(config), devices, clock)) {
  State& state = *state_;
  bool anyDrive = false;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) anyDrive = anyDrive || state.mapped(drive);
  // A machine without drives is a PC without disks: every file call fails, nothing throws.
  if (!anyDrive) return;
  if (const auto& path = state.config.startPath) {
    const std::optional<int> drive = splitPath(*path).drive;
    // The start path needs its own drive letter, as there is no meaningful current drive yet to
    // complete it with.
    if (!drive || !state.mapped(*drive)) throwBadStartPath(*path, DosError::InvalidDrive);
    // Set before changeDirectory() runs, so that the directory it stores belongs to the drive the
    // program starts on.
    state.currentDrive = *drive;
    if (const DosError error = changeDirectory(*path); error != DosError::None) throwBadStartPath(*path, error);
    followHost(state);
    return;
  }
  const StartPlace start = startPlace(state);
  // An empty start directory also ends here, because startPlace() gives no drive for it.
  if (start.drive < 0) throwUnreachableStart(state.config.startDirectory, "lies on no DOS drive");
  std::optional<DirectoryPath> directory = dosDirectoryBelow(start.hostDirectory, start.root);
  if (!directory) throwUnreachableStart(state.config.startDirectory, "has a name on its way that is no 8.3 name");
  state.currentDrive = start.drive;
  state.currentDirectories[start.drive] = std::move(*directory);
  followHost(*state_);
}

Dos::~Dos() = default;

int Dos::currentDrive() const { return state_->currentDrive; }

DosError Dos::setCurrentDrive(int drive) {
  // Only the mapping is tested, not whether the drive is ready: a drive without a disk can become
  // current, and the error comes with the first access.
  if (!state_->mapped(drive)) return DosError::InvalidDrive;
  state_->currentDrive = drive;
  followHost(*state_);
  return DosError::None;
}

bool Dos::driveExists(int drive) const { return state_->mapped(drive); }

DosResult<std::string> Dos::currentDirectory(int drive) const {
  state_->lookAfresh();
  // The drive counts from 0 = A, without the "0 is current" rule of diskFree(). This check also
  // guards the index in the next line.
  if (const DosError error = state_->driveState(drive); error != DosError::None) return error;
  return joinDirectory(state_->currentDirectories[drive]);
}

std::string Dos::currentPath() const {
  // Works from the stored state alone, without asking the drive, so it has an answer even when the
  // drive is not ready.
  const std::string letter(1, static_cast<char>('A' + state_->currentDrive));
  return letter + ":\\" + joinDirectory(state_->currentDirectories[state_->currentDrive]);
}

DosError Dos::changeDirectory(std::string_view path) {
  state_->serviceBegins();
  if (path.empty()) return DosError::PathNotFound;
  DosResult<DirectoryPlace> place = directoryPlace(*state_, path);
  if (!place) return place.error();
  // The drive is asked before anything is stored, so a failed change leaves the old current
  // directory in force.
  if (const DosError error = state_->drives[place->drive]->directoryThere(place->path); error != DosError::None) {
    return error;
  }
  // It is the drive named in the path whose directory changes: "D:\TOOLS" given on C: is
  // remembered for D: and leaves C: current. The host process therefore moves only when that drive
  // is the current one.
  state_->currentDirectories[place->drive] = std::move(place.value().path);
  if (place->drive == state_->currentDrive) followHost(*state_);
  return DosError::None;
}

DosError Dos::makeDirectory(std::string_view path) {
  state_->serviceBegins();
  const DosResult<DirectoryPlace> place = directoryPlace(*state_, path);
  if (!place) return place.error();
  if (place->path.empty()) return DosError::AccessDenied;  // the root is always there
  Drive& drive = *state_->drives[place->drive];
  const DirectoryPath parent = place->parent();
  // Just the last name is made; a missing directory on the way is an error, not something to be
  // made as well.
  if (const DosError error = drive.directoryThere(parent); error != DosError::None) return error;
  const std::string& name = place->path.back();
  const DosResult<std::optional<DirEntry>> entry = drive.find(parent, name);
  if (!entry) return entry.error();
  // Making a directory that exists is refused with access denied, as DOS does.
  if (deviceName(name) || entry->has_value()) return DosError::AccessDenied;
  return drive.makeDirectory(parent, name, stampNow(*state_));
}

DosError Dos::removeDirectory(std::string_view path) {
  state_->serviceBegins();
  const DosResult<DirectoryPlace> place = directoryPlace(*state_, path);
  if (!place) return place.error();
  // Compared with the current directory of the path's own drive, even when another drive is
  // current. It stands before the root test, so removing the root while being in it gives
  // RemoveCurrentDirectory, and otherwise AccessDenied.
  if (place->path == state_->currentDirectories[place->drive]) return DosError::RemoveCurrentDirectory;
  if (place->path.empty()) return DosError::AccessDenied;
  Drive& drive = *state_->drives[place->drive];
  const DirectoryPath parent = place->parent();
  if (const DosError error = drive.directoryThere(parent); error != DosError::None) return error;
  const DosResult<std::optional<DirEntry>> entry = drive.find(parent, place->path.back());
  if (!entry) return entry.error();
  // A file of that name is answered like a missing directory, so the drive is handed nothing but
  // directories to remove.
  if (!entry->has_value() || ((*entry)->attributes & attr::DIRECTORY) == 0) return DosError::PathNotFound;
  return drive.removeDirectory(parent, place->path.back());
}

DosResult<FileHandle> Dos::open(std::string_view path, OpenMode mode) {
  state_->serviceBegins();
  State& state = *state_;
  // A full table is reported before the path is looked at, so it hides errors such as a missing
  // file.
  if (state.files.full()) return DosError::TooManyOpenFiles;
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::FileNotFound);
  if (!target) return target.error();
  // The device test must come before the entry test, since a device target has no entry and would
  // be reported as not found.
  if (target->device) return openDevice(state, *target->device, mode);
  if (!target->entry) return DosError::FileNotFound;
  if (target->isDirectory()) return DosError::AccessDenied;
  if (mode != OpenMode::Read && target->isReadOnly()) return DosError::AccessDenied;
  DosResult<std::unique_ptr<DriveFile>> file = driveOf(state, *target).open(target->directory, target->dosName, mode);
  if (!file) return file.error();
  return state.files.add(OpenFile::diskFile(std::move(file.value()), mode));
}

DosResult<FileHandle> Dos::create(std::string_view path, uint8_t attributes) {
  state_->serviceBegins();
  State& state = *state_;
  if (state.files.full()) return DosError::TooManyOpenFiles;
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::PathNotFound);
  if (!target) return target.error();
  // A device is opened as it is: there is nothing to empty, and the attributes are not used.
  if (target->device) return openDevice(state, *target->device, OpenMode::ReadWrite);
  // Both tests are false when nothing has the name yet, so what passes is either a free name or a
  // writable file, which will be emptied.
  if (target->isDirectory() || target->isReadOnly()) return DosError::AccessDenied;
  return addMadeFile(
      state, driveOf(state, *target).create(target->directory, target->dosName, attributes, CreateKind::Emptying));
}

DosResult<FileHandle> Dos::createNew(std::string_view path) {
  state_->serviceBegins();
  State& state = *state_;
  const DosResult<FileTarget> target = freeTarget(state, path);
  if (!target) return target.error();
  // freeTarget() has already refused a taken name; CreateKind::New tells the drive as well that no
  // existing file is to be emptied.
  return addMadeFile(state, driveOf(state, *target).create(target->directory, target->dosName, 0, CreateKind::New));
}

DosResult<FileHandle> Dos::createUnnamed(std::string_view path) {
  state_->serviceBegins();
  State& state = *state_;
  const DosResult<FileTarget> target = freeTarget(state, path);
  if (!target) return target.error();
  // Only the directory of the path is passed on. The name was merely checked to be free and has to
  // be given again to closeNamed().
  return addMadeFile(state, driveOf(state, *target).createUnnamed(target->directory));
}

// The file goes whatever the outcome: unnamed, it cannot be reached again.
DosError Dos::closeNamed(FileHandle handle, std::string_view path) {
  state_->serviceBegins();
  // Taking the file out of the table ends the handle at once, whichever of the returns below
  // follows.
  std::optional<OpenFile> file = state_->files.take(handle);
  if (!file) return DosError::InvalidHandle;
  const DosResult<FileTarget> target = fileTarget(*state_, path, DosError::PathNotFound);
  if (!target) {
    // What closing reports is dropped here in favour of the error that kept the file from getting
    // its name.
    file->close();
    return target.error();
  }
  // The name was free when the file was made, but something may have been given it since, so it is
  // looked at again.
  if (target->device || target->entry) {
    file->close();
    return DosError::AccessDenied;
  }
  return file->closeNamed(driveOf(*state_, *target), target->directory, target->dosName);
}

DosResult<size_t> Dos::read(FileHandle handle, std::span<uint8_t> buffer) {
  state_->transferBegins();
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  return file->read(buffer);
}

DosResult<size_t> Dos::write(FileHandle handle, std::string_view bytes) {
  state_->transferBegins();
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  const DosResult<size_t> written = file->write(bytes);
  // The date changes only when bytes were really written; a failed write or one of zero bytes
  // leaves it alone.
  if (written && *written > 0) file->markChanged(stampNow(*state_));
  return written;
}

DosResult<size_t> Dos::writeGather(FileHandle handle, std::span<const std::string_view> pieces) {
  state_->transferBegins();
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  // One stamp is taken for the whole call, so the pieces do not each read the clock.
  return writeGathered(*file, pieces, stampNow(*state_));
}

DosError Dos::reserveRoom(FileHandle handle, uint64_t bytes) {
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  return file->reserveRoom(bytes);
}

std::optional<DosResult<size_t>> Dos::copyFileBytes(FileHandle source, FileHandle copy, size_t count) {
  state_->transferBegins();
  const OpenFile* from = state_->files.find(source);
  OpenFile* to = state_->files.find(copy);
  // An unknown handle gives nullopt here rather than InvalidHandle, so a caller that wants the
  // error itself has to use read() or write().
  if (!from || !to) return std::nullopt;
  std::optional<DosResult<size_t>> copied = copyHostFileBytes(*from, *to, count);
  // Three layers are tested in turn: that an answer came at all, that it is no error, and that its
  // count is above zero. Only then is the copy dated.
  if (copied && *copied && **copied > 0) to->markChanged(stampNow(*state_));
  return copied;
}

std::optional<FileBytes> Dos::mapFileBytes(FileHandle handle, uint64_t offset, size_t count) {
  state_->transferBegins();
  const OpenFile* file = state_->files.find(handle);
  if (!file) return std::nullopt;
  return mapHostFileBytes(*file, offset, count);
}

DosResult<uint32_t> Dos::seek(FileHandle handle, int64_t offset, SeekOrigin origin) {
  // Moving the position begins a service but no transfer, so the transfer hook does not run; the
  // same holds for length().
  state_->serviceBegins();
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  return file->seek(offset, origin);
}

DosResult<uint32_t> Dos::length(FileHandle handle) {
  state_->serviceBegins();
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  return file->length();
}

DosError Dos::close(FileHandle handle) {
  state_->serviceBegins();
  // The file leaves the table before it is closed, so the handle is invalid afterwards even when
  // closing returns an error.
  std::optional<OpenFile> file = state_->files.take(handle);
  if (!file) return DosError::InvalidHandle;
  return file->close();
}

DosResult<DosStamp> Dos::fileStamp(FileHandle handle) {
  state_->serviceBegins();
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  return file->stamp(stampNow(*state_));
}

DosError Dos::setFileStamp(FileHandle handle, DosStamp stamp) {
  OpenFile* file = state_->files.find(handle);
  if (!file) return DosError::InvalidHandle;
  return file->setStamp(stamp);
}

DosError Dos::remove(std::string_view path) {
  state_->serviceBegins();
  const DosResult<FileTarget> target = fileTarget(*state_, path, DosError::FileNotFound);
  if (!target) return target.error();
  // A device has no entry, so it must be refused before the entry test below, which would call it
  // not found.
  if (target->device || target->isDirectory() || target->isReadOnly()) return DosError::AccessDenied;
  if (!target->entry) return DosError::FileNotFound;
  return driveOf(*state_, *target).remove(target->directory, target->dosName);
}

DosError Dos::rename(std::string_view from, std::string_view to) {
  state_->serviceBegins();
  const DosResult<Located> fromPlace = locate(*state_, from);
  if (!fromPlace) return fromPlace.error();
  const DosResult<Located> toPlace = locate(*state_, to);
  if (!toPlace) return toPlace.error();
  // The drives are compared before the source is searched for, so a source file that does not
  // exist still gives NotSameDevice when the new name lies on another drive.
  if (fromPlace->drive != toPlace->drive) return DosError::NotSameDevice;
  const DosResult<FileTarget> source = fileTarget(*state_, from, DosError::FileNotFound);
  if (!source) return source.error();
  // Directories are not refused here, unlike in hostAtomicRename(), and go to the drive like
  // files.
  if (source->device) return DosError::AccessDenied;
  if (!source->entry) return DosError::FileNotFound;
  const DosResult<FileTarget> target = fileTarget(*state_, to, DosError::PathNotFound);
  if (!target) return target.error();
  // The new name must be free. That includes the source's own name, so renaming a file to itself
  // is refused.
  if (target->device || target->entry) return DosError::AccessDenied;
  return driveOf(*state_, *source)
      .rename(source->directory, source->dosName, target->directory, target->dosName, false);
}

DosError Dos::hostAtomicRename(std::string_view from, std::string_view to) {
  state_->serviceBegins();
  const DosResult<FileTarget> source = fileTarget(*state_, from, DosError::FileNotFound);
  if (!source) return source.error();
  const DosResult<FileTarget> target = fileTarget(*state_, to, DosError::PathNotFound);
  if (!target) return target.error();
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (source->device || source->isDirectory()) return DosError::AccessDenied;
  if (!source->entry) return DosError::FileNotFound;
  // An existing writable file may hold the new name, which rename() would refuse. The last
  // argument, true here and false there, tells the drive which of the two is wanted.
  if (target->device || target->isDirectory() || target->isReadOnly()) return DosError::AccessDenied;
  return driveOf(*state_, *source).rename(source->directory, source->dosName, target->directory, target->dosName, true);
}

DosError Dos::carryExecutePermission(FileHandle source, FileHandle copy) {
  state_->serviceBegins();
  const OpenFile* from = state_->files.find(source);
  OpenFile* to = state_->files.find(copy);
  if (!from || !to) return DosError::InvalidHandle;
  // Both handles must be open at the same time; the source is only read from, as the const pointer
  // shows, and the change is made to the copy.
  return to->carryExecuteFrom(*from);
}

DosError Dos::carryDateAndExecutePermission(FileHandle source, FileHandle copy) {
  state_->serviceBegins();
  const OpenFile* from = state_->files.find(source);
  OpenFile* to = state_->files.find(copy);
  if (!from || !to) return DosError::InvalidHandle;
  return to->carryDateAndExecuteFrom(*from, stampNow(*state_));
}

DirSearch Dos::findFirst(std::string_view pattern, uint8_t attributes) {
  state_->serviceBegins();
  const State& state = *state_;
  const DosResult<Located> located = locate(state, pattern);
  // Errors travel inside the returned DirSearch, since this service has no separate error result.
  if (!located) return DirSearch({}, located.error());
  const Drive& drive = *state.drives[located->drive];
  if (const DosError error = drive.directoryThere(located->directory); error != DosError::None) {
    return DirSearch({}, error);
  }
  const std::optional<NameFields> fields = patternFields(located->name);
  if (!fields) return DirSearch({}, DosError::FileNotFound);
  // With the label bit set only the label is searched for, even when the caller asked for
  // directories or hidden files in the same call.
  if ((attributes & attr::VOLUME_LABEL) != 0) {
    const DirEntry label = drive.label();
    return DirSearch(labelMatches(label.name, label.stamp, *fields), DosError::None);
  }
  DosResult<std::vector<DirEntry>> entries = drive.search(located->directory, *fields);
  if (!entries) return DirSearch({}, entries.error());
  return DirSearch(askedFor(std::move(entries.value()), attributes), DosError::None);
}

DosResult<DiskFree> Dos::diskFree(int drive) const {
  state_->serviceBegins();
  const State& state = *state_;
  // Number 0 is the current drive and 3 becomes index 2, C:. A number out of range is not refused
  // here but by driveState() in the next line.
  const int letter = driveOfNumber(state, drive);
  if (const DosError error = state.driveState(letter); error != DosError::None) return error;
  // The configuration entry can be dereferenced because a drive object is made only for letters
  // that have one.
  return state.drives[letter]->diskFree(state.config.drives[letter]->freeBytes);
}

// Our drives never share a physical drive between letters.
DosResult<uint8_t> Dos::logicalDriveMap(int drive) const {
  if (!state_->mapped(driveOfNumber(*state_, drive))) return DosError::InvalidDrive;
  return uint8_t{0};
}

DosError Dos::setLogicalDrive(int drive) {
  // Nothing is switched; the call just confirms that the letter exists.
  return state_->mapped(driveOfNumber(*state_, drive)) ? DosError::None : DosError::InvalidDrive;
}

DosError Dos::setVolumeLabel(int drive, std::string_view label) {
  // The drive counts from 0 = A here, and 0 does not mean the current drive as it does in
  // setLogicalDrive().
  if (!state_->mapped(drive)) return DosError::InvalidDrive;
  return state_->drives[drive]->setLabel(label, stampNow(*state_));
}

int Dos::versionMajor() const { return state_->config.versionMajor; }
int Dos::versionMinor() const { return state_->config.versionMinor; }

std::optional<std::string> Dos::environment(std::string_view name) const {
  auto found = state_->config.environment.find(std::string(name));
  // Nullopt tells an unset variable from one that is set to an empty text.
  if (found == state_->config.environment.end()) return std::nullopt;
  return found->second;
}

CalendarDate Dos::date() { return state_->clock.date(); }
TimeOfDay Dos::time() { return state_->clock.time(); }

DosResult<std::string> Dos::hostPath(std::string_view path) const {
  const State& state = *state_;
  // The host is looked at afresh, but neither hook runs, as this is not treated as a service of
  // the running program.
  state.lookAfresh();
  const DosResult<Located> located = locate(state, path);
  if (!located) return located.error();
  const Drive& drive = *state.drives[located->drive];
  // Directories take their own way because fileTarget() refuses a path ending in a separator, "."
  // or "..", while here such a path has a proper answer.
  if (namesADirectory(*located)) {
    const DosResult<DirectoryPlace> place = directoryPlace(state, path);
    if (!place) return place.error();
    return drive.hostPath(place->path, "");
  }
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::FileNotFound);
  if (!target) return target.error();
  // A device has no place in a host directory, so there is no path to give.
  if (target->device) return DosError::FileNotFound;
  // The entry is not tested, so a file that does not exist yet is passed to the drive too.
  return drive.hostPath(target->directory, target->dosName);
}

DosError Dos::handOverDisks() {
  DosError first = DosError::None;
  for (const auto& drive : state_->drives) {
    // The loop goes on after a failure, so that one bad drive does not keep the others from being
    // handed over. The error returned is the first one met.
    const DosError error = drive ? drive->handOver() : DosError::None;
    if (first == DosError::None) first = error;
  }
  return first;
}

void Dos::takeBackDisks() {
  for (const auto& drive : state_->drives) {
    if (drive) drive->takeBack();
  }
}

void Dos::changeDisk(int drive, std::string_view wantedLabel) {
  // A letter without a drive is passed over silently, as there is no result to report it with.
  if (state_->mapped(drive)) state_->drives[drive]->changeDisk(wantedLabel);
}

std::vector<std::string> Dos::disksInDrives() const {
  std::vector<std::string> lines;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    if (!state_->mapped(drive)) continue;
    const std::string letter = std::string(1, static_cast<char>('A' + drive)) + ": ";
    const std::string disk = state_->drives[drive]->diskInDrive();
    // A drive may give no line, one or two: what is in it, then what has not been written. Both
    // start with the letter, as in "A: ", and unsaved changes are listed even when the drive names
    // no disk.
    if (!disk.empty()) lines.push_back(letter + disk);
    const std::string unsaved = state_->drives[drive]->unsavedChanges();
    if (!unsaved.empty()) lines.push_back(letter + "changes not written: " + unsaved);
  }
  return lines;
}

const DosConfig& Dos::config() const { return state_->config; }

// The new hook replaces the earlier one, and an empty function turns it off, since serviceBegins()
// tests it before the call. The constructor's own directory change happens before a hook can be
// set.
void Dos::setServiceHook(std::function<void()> hook) { state_->serviceHook = std::move(hook); }

void Dos::setTransferHook(std::function<void()> hook) { state_->transferHook = std::move(hook); }

}  // namespace platform
