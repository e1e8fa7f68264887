#pragma once
// A screen read back as tests and tools look at it: rows and columns count from 1, as the
// programs place their texts, and a row's text is its CP437 codes.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace platform {

// The characters of a row from a column on.
std::string textAt(const Screen& screen, int row, int column, size_t length);
// A row up to its last non-blank character: the line a program wrote there.
std::string trimmedRow(const Screen& screen, int row);

// A text without the blanks after it; and without those on either side too, as a centred
// line or a panel's message reads.
std::string trimEnd(std::string_view text);
std::string trim(std::string_view text);

}  // namespace platform
