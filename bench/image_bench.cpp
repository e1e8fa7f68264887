// Disk images as drives, each a whole process in turns in the same run:
// - the product's installation by INSTALL (the headless runner with the user's keys) from
//   the sample install disk as a FAT16 image, against the same from the sample disk as a
//   host directory; each run on a fresh copy of its disk and an empty C:, the printer
//   step answered No (so the disk is read, never written);
// - a 100 MB file read out of a 200 MB FAT16 image by a built INSTALL that copies it to
//   C:, on a terminal of its own, against mcopy of the same file out of the same image.
// The image a run used is checked with fsck.fat and read back with mcopy once; the copied
// file is compared byte for byte.
//
// Goals: the installation from the image at most 1.2 times the time from the directory;
// the read at least mcopy's speed.
//
// Usage: image_bench [pairs, default 7]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/results.h"
#include "bench/same_bytes.h"
#include "bench/whole_process.h"
#include "platform/virtual/temp_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* BENCHMARK = "image_bench";
constexpr double INSTALL_GOAL = 1.2;
constexpr double READ_GOAL = 1.0;
constexpr size_t READ_MEGABYTES = 100;
constexpr size_t IMAGE_KILOBYTES = 200 * 1024;
constexpr const char* PRODUCT_KEYS = "{Enter}N{Enter}{Enter}Y{Enter}";

[[noreturn]] void fail(const std::string& why) { bench::fail(BENCHMARK, why); }

// A standard FAT tool run to its end, what it prints kept in the work directory; whether
// it succeeded.
bool toolRuns(const platform::TempDirectory& work, std::vector<std::string> argv) {
  return bench::runWhole(bench::Command{std::move(argv), {}, "", work.file("tool.out"), false}).exitCode == 0;
}

// --- the product's installation ---

// A fresh copy of the install disk (a directory or an image) as drive A:, an empty C:.
struct InstallPlace {
  std::string diskCopy;
  std::string c;
};

InstallPlace freshPlace(const platform::TempDirectory& work, const std::string& disk) {
  const std::string copy = work.file(fs::path(disk).filename().string() + ".run");
  fs::remove_all(copy);
  fs::remove_all(work.file("C"));
  fs::create_directory(work.file("C"));
  fs::copy(disk, copy, fs::copy_options::recursive);
  return InstallPlace{copy, work.file("C")};
}

bench::Command productInstall(const InstallPlace& place) {
  return bench::Command{{ZORTA_RUN, "INSTALL", "--drive", "A=" + place.diskCopy, "--drive", "C=" + place.c, "--cd",
                         "A:\\", "--keys", PRODUCT_KEYS, "--install-status"},
                        {},
                        place.c,
                        place.c + "/../run.out",
                        false};
}

// The installation ran to its end and left the product in C:\ZORTA330.
void checkInstalled(const InstallPlace& place) {
  if (!fs::exists(place.c + "/ZORTA330/ZORTA.EXE") || !fs::exists(place.c + "/ZORTA330/LPTPICK.EXE")) {
    fail("INSTALL did not install the product from " + place.diskCopy);
  }
}

double installMs(const platform::TempDirectory& work, const std::string& disk) {
  const InstallPlace place = freshPlace(work, disk);
  const double ms = bench::runChecked(BENCHMARK, productInstall(place)).ms;
  checkInstalled(place);
  return ms;
}

void checkImage(const platform::TempDirectory& work, const std::string& image) {
  if (!toolRuns(work, {"fsck.fat", "-n", image})) fail("fsck.fat finds faults in " + image);
  if (!toolRuns(work, {"mcopy", "-n", "-i", image, "::ZORTA.EXE", image + ".zorta"})) {
    fail("mcopy cannot read ZORTA.EXE back from " + image);
  }
}

bench::Row installRow(int pairs) {
  const std::string image = ZORTA_SAMPLE_DISK_IMAGE;
  const std::string directory = ZORTA_SAMPLE_DISK;
  if (!fs::exists(image) || !fs::exists(directory + "/INSTALL.EXE")) fail("the build made no sample disk");
  const platform::TempDirectory imageWork;
  const platform::TempDirectory directoryWork;
  const bench::Medians ms = bench::alternate(
      pairs, [&] { return installMs(imageWork, image); }, [&] { return installMs(directoryWork, directory); });
  checkImage(imageWork, imageWork.file("sample-disk.img.run"));
  return bench::Row{"INSTALL of the product from a FAT16 image, time of the same from a directory",
                    bench::format("%.1f ms", ms.ours),
                    bench::format("%.1f ms (directory)", ms.peer),
                    ms.ours / ms.peer,
                    bench::format("at most %.1fx", INSTALL_GOAL),
                    ms.ours <= INSTALL_GOAL * ms.peer};
}

// --- a large file read out of an image ---

// Bytes no file system could make smaller.
void writeFile(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string block(64 * 1024, '\0');
  unsigned value = 12345;
  for (size_t written = 0; written < bytes; written += block.size()) {
    for (char& byte : block) byte = static_cast<char>((value = value * 1103515245u + 12345u) >> 16);
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
  }
}

// The 200 MB FAT16 image with LARGE.DAT in its root, made by the standard tools.
std::string largeImage(const platform::TempDirectory& work, const std::string& data) {
  const std::string image = work.file("large.img");
  if (!toolRuns(work, {"mkfs.fat", "-C", "-F", "16", image, std::to_string(IMAGE_KILOBYTES)}) ||
      !toolRuns(work, {"mcopy", "-i", image, data, "::LARGE.DAT"})) {
    fail("mkfs.fat or mcopy could not make " + image);
  }
  return image;
}

double copyOutMs(const platform::TempDirectory& work, const std::string& image, const std::string& data) {
  fs::remove_all(work.file("C"));
  fs::create_directory(work.file("C"));
  const bench::Command install{{std::string(ZORTA_BENCH_INSTALLS) + "/inst_copy_large"},
                               {{"DOS_DRIVE_A", image}, {"DOS_DRIVE_C", work.file("C")}, {"DOS_SOUND", "off"}},
                               work.file("C"),
                               work.file("install.err"),
                               true};
  const double ms = bench::runChecked(BENCHMARK, install).ms;
  if (!bench::sameBytes(data, work.file("C/DEST/LARGE.DAT"))) fail("INSTALL's copy out of the image differs");
  return ms;
}

double mcopyMs(const platform::TempDirectory& work, const std::string& image, const std::string& data) {
  const std::string out = work.file("mcopy.dat");
  fs::remove(out);
  const double ms =
      bench::runChecked(BENCHMARK, bench::Command{{"mcopy", "-n", "-i", image, "::LARGE.DAT", out}, {}, "", "", false})
          .ms;
  if (!bench::sameBytes(data, out)) fail("mcopy's copy out of the image differs");
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : bench::LEAST_PAIRS;
  bench::Results results;
  results.add(installRow(pairs));

  if (!bench::onPath("mkfs.fat") || !bench::onPath("mcopy")) {
    std::printf(
        "%s: the read out of a FAT16 image is skipped: mkfs.fat or mcopy is missing "
        "(Debian: apt-get install dosfstools mtools)\n",
        BENCHMARK);
    return results.exitCode();
  }
  const platform::TempDirectory work;
  const std::string data = work.file("large.dat");
  writeFile(data, READ_MEGABYTES << 20);
  const std::string image = largeImage(work, data);
  const bench::Medians read = bench::alternate(
      pairs, [&] { return copyOutMs(work, image, data); }, [&] { return mcopyMs(work, image, data); });
  results.add(
      bench::speedRow(bench::format("INSTALL copy of a %zu MB file out of a 200 MB FAT16 image", READ_MEGABYTES), read,
                      "mcopy -n", static_cast<double>(READ_MEGABYTES), READ_GOAL));
  return results.exitCode();
}
