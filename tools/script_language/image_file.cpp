#include "tools/script_language/image_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "tools/script_language/image_section.h"
#include "tools/script_language/new_file.h"

namespace script_language {
namespace {

constexpr size_t READ_BYTES = size_t{1} << 16;

// Read through stdio: a stream's iterator would throw out of the tool on a read error (a
// directory named as the file, a failing disk) instead of letting it be reported.
tools::Result<std::vector<uint8_t>> readStream(std::FILE* file, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> block(READ_BYTES);
  for (;;) {
    const size_t count = std::fread(block.data(), 1, block.size(), file);
    bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<long>(count));
    if (count < block.size()) break;
  }
  if (std::ferror(file)) return tools::systemProblem("read", path, errno);
  return bytes;
}

}  // namespace

tools::Result<std::vector<uint8_t>> readFileBytes(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return tools::systemProblem("read", path, errno);
  return readStream(file.get(), path);
}

tools::Result<long> onlyImageIn(const std::vector<uint8_t>& file, const std::string& path) {
  // In a program that names the image's section, only that section is searched.
  const FileRange range = imageSectionIn(file).value_or(FileRange{0, file.size()});
  std::vector<long> images = install::findScriptImages(std::span(file).subspan(range.offset, range.size));
  for (long& image : images) image += static_cast<long>(range.offset);
  if (images.empty()) return tools::Problem{path + " carries no script image (no image header found)"};
  if (images.size() > 1) {
    return tools::Problem{path + " carries " + std::to_string(images.size()) + " script image headers (at " +
                          std::to_string(images[0]) + " and " + std::to_string(images[1]) +
                          "); which to take is unclear"};
  }
  return images[0];
}

tools::Result<install::ScriptImage> readImageFile(const std::string& path) {
  const tools::Result<std::vector<uint8_t>> file = readFileBytes(path);
  if (!file) return file.error();
  long start = 0;
  if (file->size() != static_cast<size_t>(install::SCRIPT_IMAGE_SIZE)) {
    const tools::Result<long> found = onlyImageIn(*file, path);
    if (!found) return found.error();
    start = *found;
  }
  return install::ScriptImage(
      std::span<const uint8_t, install::SCRIPT_IMAGE_SIZE>(file->data() + start, install::SCRIPT_IMAGE_SIZE));
}

tools::Result<bool> writeNewFile(const std::string& path, const std::string& bytes) {
  tools::Result<NewFile> file = NewFile::create(path);
  if (!file) return file.error();
  file->write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return file->commit();
}

// The program is opened once and checked to be a plain file before anything is read or
// written: a device or FIFO named by mistake must not be read from or written into.
tools::Result<bool> writeImageInto(const std::string& path, const install::ScriptImage& image) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r+be"), std::fclose);
  if (!file) return tools::systemProblem("write into", path, errno);
  struct stat status {};
  if (::fstat(::fileno(file.get()), &status) != 0) return tools::systemProblem("write into", path, errno);
  if (!S_ISREG(status.st_mode)) return tools::hostProblem("cannot write into " + path + ": not a regular file");
  const tools::Result<std::vector<uint8_t>> bytes = readStream(file.get(), path);
  if (!bytes) return bytes.error();
  const tools::Result<long> start = onlyImageIn(*bytes, path);
  if (!start) return start.error();
  if (std::fseek(file.get(), *start, SEEK_SET) != 0 ||
      std::fwrite(image.bytes().data(), 1, install::SCRIPT_IMAGE_SIZE, file.get()) != install::SCRIPT_IMAGE_SIZE ||
      std::fflush(file.get()) != 0) {
    return tools::systemProblem("write", path, errno);
  }
  return true;
}

}  // namespace script_language
