#include "platform/dos/internal/host_file_map.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace platform {

// One live mapping, linked into its thread's list while it lives so that the bus-error
// handler can tell its pages from any other address.
struct FileBytes::Mapping {
  uint8_t* base = nullptr;
  size_t offsetInPage = 0;  // the view begins this far into the first mapped page
  size_t count = 0;
  size_t mappedLength = 0;
  int descriptor = -1;  // the file's own, kept to see its length now
  uint64_t end = 0;     // where the view ends in the file
  volatile sig_atomic_t shrunk = 0;
  Mapping* next = nullptr;

  ~Mapping();
};

namespace {

// A signal handler has no record to be handed: the live mappings of each thread are the
// one piece of state it can reach, so they sit here rather than in a run's record.
thread_local FileBytes::Mapping* liveMappings = nullptr;

struct sigaction& previousBusAction() {
  static struct sigaction previous {};
  return previous;
}

size_t pageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// Only async-signal-safe work here: a list walk, an mmap, a flag.
void onBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (FileBytes::Mapping* mapping = liveMappings; mapping; mapping = mapping->next) {
    const auto base = reinterpret_cast<uintptr_t>(mapping->base);
    if (address < base || address >= base + mapping->mappedLength) continue;
    // The file ends before this page now: zeros from here to the view's end.
    const uintptr_t page = address & ~(uintptr_t{pageSize()} - 1);
    void* zeros = mmap(reinterpret_cast<void*>(page), base + mapping->mappedLength - page, PROT_READ,
                       MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (zeros == MAP_FAILED) break;
    mapping->shrunk = 1;
    return;
  }
  // Not a view's: whatever was to happen before happens, by default the end of the process.
  const struct sigaction& previous = previousBusAction();
  if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    std::signal(SIGBUS, SIG_DFL);  // the faulting read runs again, and ends the process
  }
}

bool installBusHandler() {
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGBUS, &action, &previousBusAction()) == 0;
}

bool busErrorsGuarded() {
  static const bool installed = installBusHandler();
  return installed;
}

}  // namespace

FileBytes::Mapping::~Mapping() {
  for (Mapping** link = &liveMappings; *link; link = &(*link)->next) {
    if (*link == this) {
      *link = next;
      break;
    }
  }
  if (base) munmap(base, mappedLength);
  if (descriptor >= 0) close(descriptor);
}

FileBytes::FileBytes() = default;
FileBytes::FileBytes(std::unique_ptr<Mapping> mapping) : mapping_(std::move(mapping)) {}
FileBytes::FileBytes(FileBytes&& other) noexcept = default;
FileBytes& FileBytes::operator=(FileBytes&& other) noexcept = default;
FileBytes::~FileBytes() = default;

const uint8_t* FileBytes::data() const { return mapping_ ? mapping_->base + mapping_->offsetInPage : nullptr; }
size_t FileBytes::size() const { return mapping_ ? mapping_->count : 0; }
// A cut inside a page leaves the rest of that page reading as zeros with no bus error, so
// the file's length tells too.
bool FileBytes::faulted() const { return mapping_ && mapping_->shrunk != 0; }

bool FileBytes::shrunk() const {
  if (!mapping_) return false;
  if (faulted()) return true;
  struct stat info {};
  return fstat(mapping_->descriptor, &info) != 0 || static_cast<uint64_t>(info.st_size) < mapping_->end;
}

std::optional<FileBytes> mapHostFileBytes(const OpenFile& file, uint64_t offset, size_t count) {
  const std::optional<int> descriptor = file.hostDescriptor(OpenFile::Use::Reading);
  if (!descriptor || count == 0 || !busErrorsGuarded()) return std::nullopt;
  struct stat info {};
  if (fstat(*descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (static_cast<uint64_t>(info.st_size) < offset || static_cast<uint64_t>(info.st_size) - offset < count) {
    return std::nullopt;
  }
  const uint64_t pageStart = offset & ~(uint64_t{pageSize()} - 1);
  auto mapping = std::make_unique<FileBytes::Mapping>();
  mapping->offsetInPage = static_cast<size_t>(offset - pageStart);
  mapping->count = count;
  mapping->mappedLength = mapping->offsetInPage + count;
  mapping->end = offset + count;
  mapping->descriptor = fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
  if (mapping->descriptor < 0) return std::nullopt;
  void* base = mmap(nullptr, mapping->mappedLength, PROT_READ, MAP_SHARED, *descriptor, static_cast<off_t>(pageStart));
  if (base == MAP_FAILED) return std::nullopt;
  mapping->base = static_cast<uint8_t*>(base);
  // The pages are read once, front to back: the host reads ahead and drops them behind.
  madvise(base, mapping->mappedLength, MADV_SEQUENTIAL);
  mapping->next = liveMappings;
  liveMappings = mapping.get();
  return FileBytes(std::move(mapping));
}

}  // namespace platform
