/*
 * Drives the outside FAT tools through the shell and carries bytes between the tests and their
 * images. Copies in and out pass through a host file with a fixed name in the caller's scratch
 * directory, put.bin inward and got.bin outward, so a later call overwrites an earlier one's file.
 * A tool that exits non-zero records a test failure in mustRun, but its output is still returned
 * and the caller runs on. Only the fsck.fat check goes round mustRun, since there a non-zero exit
 * is an answer to hand back.
 */
#include "platform/dos/fat/tests/fat_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/tests/command_run.h"

namespace platform::fat_images {

std::string mustRun(const std::string& command) {
  const CommandRun run = runCommand(command);
  EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
  return run.output;
}

std::string mtools(const std::string& command) { return mustRun("MTOOLS_SKIP_CHECK=1 " + command); }

std::string quote(const std::string& text) { return "'" + text + "'"; }

std::vector<uint8_t> pattern(std::size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  // The 1 keeps seed 0 off the zero state, which the shifts below could never leave.
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::string& path, const std::string& bytes) {
  writeFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const std::string& image, const std::string& dosPath, const std::vector<uint8_t>& bytes,
             const std::string& scratch) {
  const std::string host = scratch + "/put.bin";
  writeFile(host, bytes);
  mtools("mcopy -o -i " + quote(image) + " " + quote(host) + " " + quote("::" + dosPath));
}

std::vector<uint8_t> fileFromImage(const std::string& image, const std::string& dosPath, const std::string& scratch) {
  const std::string host = scratch + "/got.bin";
  // With the old file gone, a failed mcopy yields no bytes instead of the previous call's.
  std::filesystem::remove(host);
  mtools("mcopy -n -i " + quote(image) + " " + quote("::" + dosPath) + " " + quote(host));
  return readFile(host);
}

std::string listing(const std::string& image, const std::string& dosPath) {
  return mtools("mdir -a -i " + quote(image) + " " + quote("::" + dosPath));
}

std::string fsckProblems(const std::string& image) {
  const CommandRun run = runCommand("fsck.fat -n " + quote(image));
  // Callers compare with an empty string, so a failure without output still needs some text.
  if (run.status == 0) return {};
  return run.output.empty() ? "fsck.fat failed" : run.output;
}

}  // namespace platform::fat_images
