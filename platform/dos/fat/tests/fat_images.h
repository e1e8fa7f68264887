#pragma once
// Test images made and checked with the standard FAT tools (mkfs.fat, mformat, mcopy, mdir,
// mattrib, mlabel, fsck.fat), run as black boxes through the shell: what a test reads
// from an image, another FAT implementation wrote, and what a test writes, another one
// reads back.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::fat_images {

// The command's output; a test fails (naming the command) unless it exits 0.
std::string mustRun(const std::string& command);
// mtools refuses images whose size is not one of its floppy geometries; these are meant.
std::string mtools(const std::string& command);

std::string quote(const std::string& text);

// Bytes that differ from each other and from those of another seed.
std::vector<uint8_t> pattern(std::size_t size, uint32_t seed);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& bytes);
std::vector<uint8_t> readFile(const std::string& path);

// A file put into an image with mcopy (`dosPath` like "DIR/NAME.TXT"), through a host file
// in `scratch`; `mcopyOptions` such as "-m" to keep the host file's date.
void putFile(const std::string& image, const std::string& dosPath, const std::vector<uint8_t>& bytes,
             const std::string& scratch);
// A file's bytes as mcopy reads them out of the image.
std::vector<uint8_t> fileFromImage(const std::string& image, const std::string& dosPath, const std::string& scratch);
// What mdir lists of a directory of the image, hidden files too.
std::string listing(const std::string& image, const std::string& dosPath = "");

// fsck.fat -n: empty when it finds the image clean, else what it said.
std::string fsckProblems(const std::string& image);

}  // namespace platform::fat_images
