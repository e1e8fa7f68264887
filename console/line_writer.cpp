/*
 * Collects text in memory and passes it to DOS when it reaches the capacity, on flush() or at
 * close(). A normal end needs close(), because the destructor frees the handle without writing
 * what is still held.
 */
#include "console/line_writer.h"

#include "console/dos_failure.h"

namespace console {

LineWriter::LineWriter(platform::Dos& dos, platform::FileHandle handle, std::string_view path, size_t bufferBytes)
    : dos_(dos), handle_(handle), path_(path), capacity_(bufferBytes) {
  buffer_.reserve(capacity_);
}

LineWriter::~LineWriter() {
  // Only after a failure: what could not be written stays unwritten, the handle is freed.
  if (open_) dos_.close(handle_);
}

void LineWriter::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= capacity_) flush();
}

void LineWriter::writeLine(std::string_view line) {
  buffer_.append(line);
  buffer_.append("\r\n");
  if (buffer_.size() >= capacity_) flush();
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
  // Cleared before the handle is closed, so that a failing close is not tried again by the
  // destructor.
  open_ = false;
  throwOnDosError(dos_.close(handle_), path_);
}

}  // namespace console
