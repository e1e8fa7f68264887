#include "platform/host/loaded_program.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/dos/host_program_start.h"

namespace platform {
namespace {

bool writeAll(int descriptor, std::span<const uint8_t> bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// The first bytes, enough to tell a program the host runs; fewer for a shorter file.
std::optional<std::vector<uint8_t>> readStart(Dos& dos, FileHandle handle) {
  std::vector<uint8_t> start(HOST_PROGRAM_START_BYTES);
  size_t have = 0;
  while (have < start.size()) {
    const DosResult<size_t> got = dos.read(handle, std::span(start).subspan(have));
    if (!got) return std::nullopt;
    if (*got == 0) break;
    have += *got;
  }
  start.resize(have);
  return start;
}

bool copyRest(Dos& dos, FileHandle handle, int descriptor) {
  std::vector<uint8_t> buffer(1 << 16);
  while (true) {
    const DosResult<size_t> got = dos.read(handle, buffer);
    if (!got) return false;
    if (*got == 0) return true;
    if (!writeAll(descriptor, std::span(buffer).first(*got))) return false;
  }
}

}  // namespace

// Left open across exec (no close-on-exec), so that the child's /proc/self/fd path names
// it for the kernel and for a script's interpreter alike.
std::optional<LoadedProgram> LoadedProgram::load(Dos& dos, std::string_view program) {
  const DosResult<FileHandle> handle = dos.open(program, OpenMode::Read);
  if (!handle) return std::nullopt;
  // Told by its first bytes before anything is copied: a data file is never read whole.
  const std::optional<std::vector<uint8_t>> start = readStart(dos, *handle);
  std::optional<LoadedProgram> loaded;
  if (start && isHostProgramStart(*start)) {
    loaded.emplace(LoadedProgram(memfd_create("dos-program", 0)));
    const int descriptor = loaded->descriptor_;
    const bool copied = descriptor >= 0 && writeAll(descriptor, *start) && copyRest(dos, *handle, descriptor);
    if (!copied || fchmod(descriptor, 0700) != 0) loaded.reset();
  }
  dos.close(*handle);
  return loaded;
}

LoadedProgram::LoadedProgram(LoadedProgram&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

LoadedProgram::~LoadedProgram() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string LoadedProgram::path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

}  // namespace platform
