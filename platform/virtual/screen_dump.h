#pragma once
// A screen as text: 25 rows of glyphs in UTF-8, then the attributes of each row as runs
// ("05: 1F*3 70*10 1F*67", attribute in hex, then how many cells), then the cursor.
// Reference screens are kept as files in this form.

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace platform {

std::string screenText(const Screen& screen);        // the 25 rows of glyphs
std::string screenAttributes(const Screen& screen);  // the 25 rows of attribute runs
std::string screenDump(const Screen& screen);        // text, attributes and cursor

// The screen a dump shows, from the start of `text` (what follows the cursor line is left
// alone, so a whole run report will do); nothing when it is not a dump. Codes 00h and FFh
// come back as blanks (20h), which look the same.
std::optional<Screen> readScreenDump(std::string_view text);

}  // namespace platform
