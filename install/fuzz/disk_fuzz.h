#pragma once
// One run of INSTALL with the product's script from an install disk that is a disk image
// made from arbitrary bytes, on the headless PC. Whatever the bytes, DOS must refuse the
// image at start-up or INSTALL must run on it to its end, to a panel for the damage, or
// until the keys run out: a crash, a hang, a read outside the image or a failure that
// escapes INSTALL's panels is a fault.

#include <cstddef>
#include <cstdint>
#include <span>

namespace install::fuzz {

// The whole input is the image of drive A:, where INSTALL starts; drive C: is empty. Gives
// the number of files the run installed, so a test can see how far runs get.
size_t runDiskImageInput(std::span<const uint8_t> input);

}  // namespace install::fuzz
