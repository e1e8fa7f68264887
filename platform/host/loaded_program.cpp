#include "platform/host/loaded_program.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

bool hostRuns(std::string_view start) {
  return start.starts_with(
             "\x7F"
             "ELF") ||
         start.starts_with("#!");
}

bool copyInto(Dos& dos, FileHandle handle, int descriptor, std::string& start) {
  std::vector<uint8_t> buffer(1 << 16);
  while (true) {
    const DosResult<size_t> got = dos.read(handle, buffer);
    if (!got) return false;
    if (*got == 0) return true;
    if (start.size() < 4) start.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*got));
    for (size_t done = 0; done < *got;) {
      const ssize_t put = ::write(descriptor, buffer.data() + done, *got - done);
      if (put <= 0) return false;
      done += static_cast<size_t>(put);
    }
  }
}

}  // namespace

// Left open across exec (no close-on-exec), so that the child's /proc/self/fd path names
// it for the kernel and for a script's interpreter alike.
std::optional<LoadedProgram> LoadedProgram::load(Dos& dos, std::string_view program) {
  const DosResult<FileHandle> handle = dos.open(program, OpenMode::Read);
  if (!handle) return std::nullopt;
  LoadedProgram loaded(memfd_create("dos-program", 0));
  std::string start;
  const bool copied = loaded.descriptor_ >= 0 && copyInto(dos, *handle, loaded.descriptor_, start);
  dos.close(*handle);
  if (!copied || !hostRuns(start) || fchmod(loaded.descriptor_, 0700) != 0) return std::nullopt;
  return loaded;
}

LoadedProgram::LoadedProgram(LoadedProgram&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

LoadedProgram::~LoadedProgram() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string LoadedProgram::path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

}  // namespace platform
