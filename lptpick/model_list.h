#pragma once
// The list of one maker's models, the second step of choosing a printer.

#include <cstdint>
#include <optional>

#include "lptpick/lptpick_run.h"

namespace lptpick {

// The chosen model's number, or nothing when the user asks to go back to the makers.
// Esc gives up and does not return.
std::optional<int16_t> pickModel(LptpickRun& run, int16_t maker);

}  // namespace lptpick
