#pragma once
// The fewest bytes a terminal needs to be brought from one screen to another: only the
// changed cells, a cursor move only where a run of them breaks, only the SGR parameters that
// change, and each glyph's UTF-8. The peer the renderer's output is measured against.

#include <cstddef>

#include "platform/screen.h"

namespace platform {

// `from` null: the terminal's contents and attributes are unknown, every cell is sent.
size_t minimalOutputBytes(const Screen* from, const Screen& to);

}  // namespace platform
