#pragma once
// The attribute a pair of script colours gives: as they stand on a colour screen, and
// through the monochrome mapping when colour mode is off.

#include <cstdint>

namespace install {

// Colour mode: fore 16 and above is its low four bits blinking; back keeps its low three
// bits. Monochrome: dark backgrounds read as normal text, light ones as inverse text, white
// text as bright, and filled areas (fore equal to back) as solid blocks.
uint8_t mappedAttribute(bool colourMode, int fore, int back);

}  // namespace install
