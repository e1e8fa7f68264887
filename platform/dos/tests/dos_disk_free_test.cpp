#include "platform/dos/internal/dos_disk_free.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DiskFreeFigures, ExactWhereSixteenBitsCanHoldItElseTheLargestBelow) {
  const struct {
    uint64_t freeBytes;
    uint32_t reported;
    uint16_t bytesPerSector;  // 0: any
    uint16_t sectorsPerCluster;
  } cases[] = {
      {0, 0, 512, 1},
      {362496, 362496, 512, 1},    // 708 sectors: a 360 KB floppy with some files on it
      {1457664, 1457664, 512, 1},  // an empty 1.44 MB floppy
      {100 * 1024 * 1024, 104857600, 512, 4},
      {1000, 1000, 1, 1},            // below 65536: 1 x 1 x n
      {65535, 65535, 1, 1},          // not a multiple of 512, still exact
      {6 * 65521, 6 * 65521, 0, 0},  // no 512-byte sectors, but an exact factoring
      {2147483647, 2147450880, 512, 64},
      {uint64_t{1} << 40, LARGEST_REPORTED_FREE, 512, 64},  // large drives stop near 2 GB
  };
  for (const auto& test : cases) {
    const DiskFree figures = allocationFigures(test.freeBytes, uint64_t{1} << 42);
    EXPECT_EQ(figures.freeBytes(), test.reported) << test.freeBytes;
    if (test.bytesPerSector != 0) {
      EXPECT_EQ(figures.bytesPerSector, test.bytesPerSector) << test.freeBytes;
    }
    if (test.sectorsPerCluster != 0) {
      EXPECT_EQ(figures.sectorsPerCluster, test.sectorsPerCluster) << test.freeBytes;
    }
    EXPECT_GE(figures.totalClusters, figures.availableClusters) << test.freeBytes;
  }
}

TEST(DiskFreeFigures, APrimeAboveSixteenBitsReportsTheLargestProductBelowIt) {
  const uint64_t prime = 1000003;
  const DiskFree figures = allocationFigures(prime, prime);
  // 1000002 = 2 x 3 x 166667 does not fit either; 1000001 = 101 x 9901 does.
  EXPECT_EQ(figures.freeBytes(), 1000001u);
}

TEST(DiskFreeFigures, TotalClustersFollowTheDriveSize) {
  const DiskFree floppy = allocationFigures(362496, 368640);
  EXPECT_EQ(floppy.totalClusters, 720);
  EXPECT_EQ(allocationFigures(512, uint64_t{1} << 40).totalClusters, 65535);
  EXPECT_EQ(allocationFigures(4096, 0).totalClusters, 8);  // never fewer than are free
}

}  // namespace
}  // namespace platform
