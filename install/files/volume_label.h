#pragma once
// A drive's volume label as the copy block compares it with the label the install disk
// must carry.

#include <string>
#include <string_view>

#include "platform/dos.h"

namespace install {

// The label of `drive` ("A:"), found by a label search of its root; empty when it has
// none. A label of more than eight characters comes back from the search split like a
// file name, "ZORTA330._2": that full stop in ninth place is not part of it.
std::string volumeLabel(platform::Dos& dos, std::string_view drive);

}  // namespace install
