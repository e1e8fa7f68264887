#include "console/line_writer.h"

#include "console/dos_failure.h"

namespace console {
namespace {

// Large writes: the host's write calls cost more the smaller they are, and MANJOIN pushes
// whole manuals through here.
constexpr size_t BUFFER_BYTES = 256 * 1024;

}  // namespace

LineWriter::LineWriter(platform::Dos& dos, platform::FileHandle handle, std::string_view path)
    : dos_(dos), handle_(handle), path_(path) {
  buffer_.reserve(BUFFER_BYTES);
}

LineWriter::~LineWriter() {
  // Only after a failure: what could not be written stays unwritten, the handle is freed.
  if (open_) dos_.close(handle_);
}

void LineWriter::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= BUFFER_BYTES) flush();
}

void LineWriter::writeLine(std::string_view line) {
  buffer_.append(line);
  buffer_.append("\r\n");
  if (buffer_.size() >= BUFFER_BYTES) flush();
}

void LineWriter::flush() {
  if (buffer_.empty()) return;
  const size_t written = valueOrThrow(dos_.write(handle_, buffer_), path_);
  if (written < buffer_.size()) throw platform::RuntimeFailure(platform::RuntimeCondition::DiskFull, path_);
  buffer_.clear();
}

void LineWriter::close() {
  if (!open_) return;
  flush();
  open_ = false;
  throwOnDosError(dos_.close(handle_), path_);
}

}  // namespace console
