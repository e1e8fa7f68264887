#pragma once
// MANJOIN, the on-disk manual consolidation utility: joins ZORTAODD.DOC and ZORTAEVN.DOC
// of the current directory page by page into ZORTASW.DOC in a drive and directory the user
// names.

#include <string>

#include "platform/machine.h"

namespace manjoin {

int run(platform::Machine& machine, const std::string& commandTail);

}  // namespace manjoin
