#pragma once
// The eight colour numbers every console-tool screen is drawn from, in the order they
// follow each other in the host settings block.

#include <cstdint>

namespace console {

struct ColourScheme {
  int16_t normalFore = 15;
  int16_t normalBack = 1;
  int16_t barColour = 7;
  int16_t highlightFore = 10;
  int16_t panelFore = 15;
  int16_t panelBack = 3;
  int16_t errorFore = 14;
  int16_t errorBack = 4;
  friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

// The colours of a tool that finds no host settings block.
inline constexpr ColourScheme DEFAULT_COLOURS{};

}  // namespace console
