#pragma once
// One extraction of a packed install file made of arbitrary bytes, on the headless PC,
// held against the same bytes through the container and the decoder alone. Whatever the
// bytes, the extraction must end by itself and leave in its destination exactly the
// members that decode whole, with their bytes, and nothing else anywhere; anything else
// (a crash, a read outside a table, a hang, a stray or partial file) is a fault.

#include <cstdint>
#include <span>

namespace install::fuzz {

void runPackedInput(std::span<const uint8_t> input);

}  // namespace install::fuzz
