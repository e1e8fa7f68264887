#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_stamp.h"
#include "platform/dos/internal/dos_dir_search.h"
#include "platform/dos/internal/dos_disk_free.h"
#include "platform/dos/internal/dos_errno.h"
#include "platform/dos/internal/dos_file_table.h"
#include "platform/dos/internal/dos_open_file.h"
#include "platform/dos/internal/dos_paths.h"
#include "platform/startup_error.h"

namespace platform {

using DirectoryPath = std::vector<std::string>;  // 8.3 names from a drive's root

namespace {

struct DosState {
  DosState(DosConfig dosConfig, Devices& dosDevices, Clock& dosClock)
      : config(std::move(dosConfig)), devices(dosDevices), clock(dosClock), tree(config.drives) {}

  DosConfig config;
  Devices& devices;
  Clock& clock;
  HostTree tree;
  int currentDrive = 2;  // C: until the start directory says otherwise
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

// A file path resolved on the host up to its last name.
struct FileTarget {
  int drive = 0;
  std::string hostDirectory;
  std::string dosName;
  std::optional<HostEntry> entry;
  std::optional<DeviceName> device;

  std::string hostPath() const { return joinHostPath(hostDirectory, entry ? entry->hostName : dosName); }
  bool isDirectory() const { return entry && S_ISDIR(entry->info.st_mode); }
  bool isReadOnly() const { return entry && !isDirectory() && (entry->info.st_mode & S_IWUSR) == 0; }
};

DosResult<Located> locate(const DosState& state, std::string_view path) {
  PathSplit split = splitPath(path);
  const int drive = split.drive.value_or(state.currentDrive);
  if (const DosError error = state.tree.driveState(drive); error != DosError::None) return error;
  Located located{drive, {}, {}};
  if (!split.trailingSeparator && !split.components.empty()) {
    located.name = std::move(split.components.back());
    split.components.pop_back();
  }
  auto directory = walkPath(split.absolute ? DirectoryPath{} : state.currentDirectories[drive], split.components);
  if (!directory) return DosError::PathNotFound;
  located.directory = std::move(*directory);
  return located;
}

// The whole path as a directory, "." and ".." in its last name applied too.
DosResult<DirectoryPath> wholeDirectory(const Located& located) {
  if (located.name.empty()) return located.directory;
  auto whole = walkPath(located.directory, {located.name});
  if (!whole) return DosError::PathNotFound;
  return std::move(*whole);
}

// A path taken as a directory: its drive and its 8.3 names from the root.
struct DirectoryPlace {
  int drive = 0;
  DirectoryPath path;
};

DosResult<DirectoryPlace> directoryPlace(const DosState& state, std::string_view path) {
  const DosResult<Located> located = locate(state, path);
  if (!located) return located.error();
  DosResult<DirectoryPath> whole = wholeDirectory(*located);
  if (!whole) return whole.error();
  return DirectoryPlace{located->drive, std::move(whole.value())};
}

// The host directory that holds a directory other than the root.
DosResult<std::string> hostParent(const DosState& state, const DirectoryPlace& place) {
  const DirectoryPath parent(place.path.begin(), place.path.end() - 1);
  return state.tree.directory(place.drive, parent);
}

bool namesADirectory(const Located& located) {
  return located.name.empty() || located.name == "." || located.name == "..";
}

// `invalidName` is what a last name that DOS cannot hold gives: opening looks for a file
// that cannot be there, creating has no place to put it.
DosResult<FileTarget> fileTarget(const DosState& state, std::string_view path, DosError invalidName) {
  const DosResult<Located> located = locate(state, path);
  if (!located) return located.error();
  if (namesADirectory(*located)) {
    // A directory is there but is no file; DOS refuses such a name as it refuses a
    // directory's own name.
    const DosResult<DirectoryPath> whole = wholeDirectory(*located);
    if (!whole) return whole.error();
    return state.tree.directory(located->drive, *whole) ? DosError::AccessDenied : DosError::PathNotFound;
  }
  DosResult<std::string> hostDirectory = state.tree.directory(located->drive, located->directory);
  if (!hostDirectory) return hostDirectory.error();
  FileTarget target{located->drive, std::move(hostDirectory.value()), {}, std::nullopt, deviceName(located->name)};
  if (target.device) return target;
  std::optional<std::string> name = dosName(located->name);
  if (!name) return invalidName;
  target.dosName = std::move(*name);
  target.entry = state.tree.find(target.hostDirectory, target.dosName);
  return target;
}

DosResult<FileHandle> openDevice(DosState& state, const DeviceName& device, OpenMode mode) {
  if (!device.port) return state.files.add(OpenFile::nul(mode));
  PortOpen opened = state.devices.open(*device.port);
  if (!opened.stream) {
    const DosError error = dosErrorForCondition(opened.condition);
    return error == DosError::None ? DosError::GeneralFailure : error;
  }
  return state.files.add(OpenFile::port(std::move(opened.stream), mode));
}

int hostOpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Write: return O_WRONLY;
    case OpenMode::ReadWrite: return O_RDWR;
  }
  return O_RDONLY;
}

DosStamp stampNow(DosState& state) { return packStamp(state.clock.date(), state.clock.time()); }

DosResult<FileHandle> openHostFile(DosState& state, const std::string& hostPath, int flags, mode_t mode,
                                   OpenMode dosMode) {
  const int descriptor = ::open(hostPath.c_str(), flags | O_CLOEXEC, mode);
  if (descriptor < 0) return dosErrorForErrno(errno);
  OpenFile file = OpenFile::hostFile(descriptor, dosMode);
  // A file made or emptied is dated by the DOS clock, not by the host's.
  if ((flags & (O_CREAT | O_TRUNC)) != 0) file.markChanged(stampNow(state));
  return state.files.add(std::move(file));
}

// A new host file under its DOS name; O_EXCL: a name DOS cannot see (a symbolic link out
// of the drives, a pipe) is never followed or emptied, it only keeps the name taken.
DosResult<FileHandle> createHostFile(DosState& state, const FileTarget& target, mode_t mode) {
  state.tree.changing(target.hostDirectory);
  DosResult<FileHandle> handle =
      openHostFile(state, target.hostPath(), O_RDWR | O_CREAT | O_EXCL, mode, OpenMode::ReadWrite);
  if (handle) state.tree.added(target.hostDirectory, target.dosName);
  return handle;
}

// The host's own rename: a file at `to` is replaced in one step.
DosError replacingRename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? DosError::None : dosErrorForErrno(errno);
}

// DOS refuses a rename onto a name in use; the host would silently replace it.
DosError renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return DosError::None;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return dosErrorForErrno(errno);
  // A file system that cannot refuse for us: a hard link can, for files.
  if (link(from.c_str(), to.c_str()) == 0) {
    return unlink(from.c_str()) == 0 ? DosError::None : dosErrorForErrno(errno);
  }
  if (errno == EEXIST) return DosError::AccessDenied;
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) return DosError::AccessDenied;
  return replacingRename(from, to);
}

// A rename this program makes, with the names kept of both directories following it.
DosError renameInTree(HostTree& tree, const FileTarget& source, const FileTarget& target,
                      DosError (*rename)(const std::string&, const std::string&)) {
  tree.changing(source.hostDirectory);
  tree.changing(target.hostDirectory);
  const DosError error = rename(source.hostPath(), target.hostPath());
  if (error != DosError::None) return error;
  tree.removed(source.hostDirectory, source.entry->hostName);
  tree.added(target.hostDirectory, target.entry ? target.entry->hostName : target.dosName);
  return DosError::None;
}

// The drive number of functions 36h and 440Eh: 0 the current drive, 1 = A.
int driveOfNumber(const DosState& state, int number) { return number == 0 ? state.currentDrive : number - 1; }

std::string joinDirectory(const DirectoryPath& directory) {
  std::string text;
  for (const std::string& name : directory) text += (text.empty() ? "" : "\\") + name;
  return text;
}

// The DOS directory of a host directory below a drive root, or none when a name on the
// way is no 8.3 name.
std::optional<DirectoryPath> dosDirectoryBelow(const std::string& hostDirectory, const std::string& root) {
  DirectoryPath directory;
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
  if (auto real = realHostPath(path); real && *real != lexical) forms.push_back(*real);
  return forms;
}

struct StartPlace {
  int drive = -1;
  std::string hostDirectory;  // as matched against the root
  std::string root;
};

// The drive whose host directory holds `start` most closely.
StartPlace startPlace(const DosConfig& config) {
  StartPlace best;
  if (config.startDirectory.empty()) return best;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    if (!config.drives[drive]) continue;
    for (const std::string& root : hostForms(config.drives[drive]->hostRoot)) {
      for (const std::string& start : hostForms(config.startDirectory)) {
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
                     "; map a drive onto it or above it with DOS_DRIVE_A ... DOS_DRIVE_Z");
}

// With `followHostDirectory` the host process stays in the DOS current directory, so a
// child program starts there.
void followHost(const DosState& state) {
  if (!state.config.followHostDirectory) return;
  const DosResult<std::string> host =
      state.tree.directory(state.currentDrive, state.currentDirectories[state.currentDrive]);
  // A drive that is not ready, or a directory the host will not enter, keeps the host
  // where it was; DOS only notices on access.
  if (host && chdir(host->c_str()) != 0) return;
}

}  // namespace

struct Dos::State : DosState {
  using DosState::DosState;

  void serviceBegins() const {
    if (serviceHook) serviceHook();
  }

  void transferBegins() const {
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
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) anyDrive = anyDrive || state.tree.mapped(drive);
  // A machine without drives is a PC without disks: every file call fails, nothing throws.
  if (!anyDrive) return;
  const StartPlace start = startPlace(state.config);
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
  if (!state_->tree.mapped(drive)) return DosError::InvalidDrive;
  state_->currentDrive = drive;
  followHost(*state_);
  return DosError::None;
}

bool Dos::driveExists(int drive) const { return state_->tree.mapped(drive); }

DosResult<std::string> Dos::currentDirectory(int drive) const {
  if (const DosError error = state_->tree.driveState(drive); error != DosError::None) return error;
  return joinDirectory(state_->currentDirectories[drive]);
}

std::string Dos::currentPath() const {
  const std::string letter(1, static_cast<char>('A' + state_->currentDrive));
  return letter + ":\\" + joinDirectory(state_->currentDirectories[state_->currentDrive]);
}

DosError Dos::changeDirectory(std::string_view path) {
  state_->serviceBegins();
  if (path.empty()) return DosError::PathNotFound;
  DosResult<DirectoryPlace> place = directoryPlace(*state_, path);
  if (!place) return place.error();
  if (const auto host = state_->tree.directory(place->drive, place->path); !host) return host.error();
  state_->currentDirectories[place->drive] = std::move(place.value().path);
  if (place->drive == state_->currentDrive) followHost(*state_);
  return DosError::None;
}

DosError Dos::makeDirectory(std::string_view path) {
  state_->serviceBegins();
  const DosResult<DirectoryPlace> place = directoryPlace(*state_, path);
  if (!place) return place.error();
  if (place->path.empty()) return DosError::AccessDenied;  // the root is always there
  const DosResult<std::string> parent = hostParent(*state_, *place);
  if (!parent) return parent.error();
  const std::string& name = place->path.back();
  // Making a directory that exists is refused with access denied, as DOS does.
  if (deviceName(name) || state_->tree.find(*parent, name)) return DosError::AccessDenied;
  state_->tree.changing(*parent);
  if (mkdir(joinHostPath(*parent, name).c_str(), 0777) != 0) return dosErrorForErrno(errno, DosError::PathNotFound);
  state_->tree.added(*parent, name);
  return DosError::None;
}

DosError Dos::removeDirectory(std::string_view path) {
  state_->serviceBegins();
  const DosResult<DirectoryPlace> place = directoryPlace(*state_, path);
  if (!place) return place.error();
  if (place->path == state_->currentDirectories[place->drive]) return DosError::RemoveCurrentDirectory;
  if (place->path.empty()) return DosError::AccessDenied;
  const DosResult<std::string> parent = hostParent(*state_, *place);
  if (!parent) return parent.error();
  const std::optional<HostEntry> entry = state_->tree.find(*parent, place->path.back());
  if (!entry || !S_ISDIR(entry->info.st_mode)) return DosError::PathNotFound;
  state_->tree.changing(*parent);
  if (rmdir(joinHostPath(*parent, entry->hostName).c_str()) != 0) {
    return dosErrorForErrno(errno, DosError::PathNotFound);
  }
  state_->tree.removed(*parent, entry->hostName);
  return DosError::None;
}

DosResult<FileHandle> Dos::open(std::string_view path, OpenMode mode) {
  state_->serviceBegins();
  State& state = *state_;
  if (state.files.full()) return DosError::TooManyOpenFiles;
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::FileNotFound);
  if (!target) return target.error();
  if (target->device) return openDevice(state, *target->device, mode);
  if (!target->entry) return DosError::FileNotFound;
  if (target->isDirectory()) return DosError::AccessDenied;
  if (mode != OpenMode::Read && target->isReadOnly()) return DosError::AccessDenied;
  return openHostFile(state, target->hostPath(), hostOpenFlags(mode), 0, mode);
}

DosResult<FileHandle> Dos::create(std::string_view path, uint8_t attributes) {
  state_->serviceBegins();
  State& state = *state_;
  if (state.files.full()) return DosError::TooManyOpenFiles;
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::PathNotFound);
  if (!target) return target.error();
  if (target->device) return openDevice(state, *target->device, OpenMode::ReadWrite);
  if (target->isDirectory() || target->isReadOnly()) return DosError::AccessDenied;
  const bool readOnly = (attributes & attr::READ_ONLY) != 0;
  if (!target->entry) {
    return createHostFile(state, *target, readOnly ? 0444 : 0666);
  }
  const DosResult<FileHandle> handle =
      openHostFile(state, target->hostPath(), O_RDWR | O_TRUNC, 0, OpenMode::ReadWrite);
  // An existing file takes the attributes given, as a new one does.
  if (handle && readOnly) (void)chmod(target->hostPath().c_str(), target->entry->info.st_mode & ~0222u);
  return handle;
}

DosResult<FileHandle> Dos::createNew(std::string_view path) {
  state_->serviceBegins();
  State& state = *state_;
  if (state.files.full()) return DosError::TooManyOpenFiles;
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::PathNotFound);
  if (!target) return target.error();
  if (target->device || target->entry) return DosError::FileExists;
  const DosResult<FileHandle> handle = createHostFile(state, *target, 0666);
  const std::string hostPath = target->hostPath();
  // Refused, the name may be held by a host entry DOS cannot see (a pipe, a link out of
  // the drives): in use all the same.
  struct stat info {};
  if (!handle && lstat(hostPath.c_str(), &info) == 0) return DosError::FileExists;
  return handle;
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
  if (written && *written > 0) file->markChanged(stampNow(*state_));
  return written;
}

DosResult<uint32_t> Dos::seek(FileHandle handle, int64_t offset, SeekOrigin origin) {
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
  if (target->device || target->isDirectory() || target->isReadOnly()) return DosError::AccessDenied;
  if (!target->entry) return DosError::FileNotFound;
  state_->tree.changing(target->hostDirectory);
  if (unlink(target->hostPath().c_str()) != 0) return dosErrorForErrno(errno);
  state_->tree.removed(target->hostDirectory, target->entry->hostName);
  return DosError::None;
}

DosError Dos::rename(std::string_view from, std::string_view to) {
  state_->serviceBegins();
  const DosResult<Located> fromPlace = locate(*state_, from);
  if (!fromPlace) return fromPlace.error();
  const DosResult<Located> toPlace = locate(*state_, to);
  if (!toPlace) return toPlace.error();
  if (fromPlace->drive != toPlace->drive) return DosError::NotSameDevice;
  const DosResult<FileTarget> source = fileTarget(*state_, from, DosError::FileNotFound);
  if (!source) return source.error();
  if (source->device) return DosError::AccessDenied;
  if (!source->entry) return DosError::FileNotFound;
  const DosResult<FileTarget> target = fileTarget(*state_, to, DosError::PathNotFound);
  if (!target) return target.error();
  if (target->device || target->entry) return DosError::AccessDenied;
  return renameInTree(state_->tree, *source, *target, renameWithoutReplacing);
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
  if (target->device || target->isDirectory() || target->isReadOnly()) return DosError::AccessDenied;
  // A name held by a host entry DOS cannot see (a link out of the drives, a pipe) is taken,
  // as for createNew: it is never replaced.
  struct stat info {};
  if (!target->entry && lstat(target->hostPath().c_str(), &info) == 0) return DosError::AccessDenied;
  return renameInTree(state_->tree, *source, *target, replacingRename);
}

DosError Dos::carryExecutePermission(FileHandle source, FileHandle copy) {
  state_->serviceBegins();
  const OpenFile* from = state_->files.find(source);
  OpenFile* to = state_->files.find(copy);
  if (!from || !to) return DosError::InvalidHandle;
  return to->carryExecuteFrom(*from);
}

DirSearch Dos::findFirst(std::string_view pattern, uint8_t attributes) {
  state_->serviceBegins();
  const State& state = *state_;
  const DosResult<Located> located = locate(state, pattern);
  if (!located) return DirSearch({}, located.error());
  const DosResult<std::string> hostDirectory = state.tree.directory(located->drive, located->directory);
  if (!hostDirectory) return DirSearch({}, hostDirectory.error());
  const std::optional<NameFields> fields = patternFields(located->name);
  if (!fields) return DirSearch({}, DosError::FileNotFound);
  if ((attributes & attr::VOLUME_LABEL) != 0) {
    struct stat info {};
    const std::string& root = state.tree.root(located->drive);
    const DosStamp stamp = stat(root.c_str(), &info) == 0 ? stampOfHostTime(info.st_mtime) : DosStamp{};
    return DirSearch(labelMatches(state.config.drives[located->drive]->label, stamp, *fields), DosError::None);
  }
  return DirSearch(directoryMatches(state.tree, *hostDirectory, located->directory.empty(), *fields, attributes),
                   DosError::None);
}

DosResult<DiskFree> Dos::diskFree(int drive) const {
  state_->serviceBegins();
  const State& state = *state_;
  const int letter = driveOfNumber(state, drive);
  if (const DosError error = state.tree.driveState(letter); error != DosError::None) return error;
  struct statvfs figures {};
  if (statvfs(state.tree.root(letter).c_str(), &figures) != 0) return dosErrorForErrno(errno);
  const uint64_t hostFree = uint64_t{figures.f_bavail} * figures.f_frsize;
  const uint64_t total = uint64_t{figures.f_blocks} * figures.f_frsize;
  return allocationFigures(state.config.drives[letter]->freeBytes.value_or(hostFree), total);
}

// Our drives never share a physical drive between letters.
DosResult<uint8_t> Dos::logicalDriveMap(int drive) const {
  if (!state_->tree.mapped(driveOfNumber(*state_, drive))) return DosError::InvalidDrive;
  return uint8_t{0};
}

DosError Dos::setLogicalDrive(int drive) {
  return state_->tree.mapped(driveOfNumber(*state_, drive)) ? DosError::None : DosError::InvalidDrive;
}

DosError Dos::setVolumeLabel(int drive, std::string_view label) {
  if (!state_->tree.mapped(drive)) return DosError::InvalidDrive;
  state_->config.drives[drive]->label = std::string(label.substr(0, 11));
  return DosError::None;
}

int Dos::versionMajor() const { return state_->config.versionMajor; }
int Dos::versionMinor() const { return state_->config.versionMinor; }

std::optional<std::string> Dos::environment(std::string_view name) const {
  auto found = state_->config.environment.find(std::string(name));
  if (found == state_->config.environment.end()) return std::nullopt;
  return found->second;
}

CalendarDate Dos::date() { return state_->clock.date(); }
TimeOfDay Dos::time() { return state_->clock.time(); }

DosResult<std::string> Dos::hostPath(std::string_view path) const {
  const State& state = *state_;
  const DosResult<Located> located = locate(state, path);
  if (!located) return located.error();
  if (namesADirectory(*located)) {
    const DosResult<DirectoryPlace> place = directoryPlace(state, path);
    if (!place) return place.error();
    return state.tree.directory(place->drive, place->path);
  }
  const DosResult<FileTarget> target = fileTarget(state, path, DosError::FileNotFound);
  if (!target) return target.error();
  if (target->device) return DosError::FileNotFound;
  return target->hostPath();
}

const DosConfig& Dos::config() const { return state_->config; }

void Dos::setServiceHook(std::function<void()> hook) { state_->serviceHook = std::move(hook); }

void Dos::setTransferHook(std::function<void()> hook) { state_->transferHook = std::move(hook); }

}  // namespace platform
