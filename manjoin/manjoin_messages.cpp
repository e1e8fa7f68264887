#include "manjoin/manjoin_messages.h"

namespace manjoin {

ManjoinMessages makeManjoinMessages() {
  return {
      "Cannot find ZORTAODD.DOC in current directory",
      "Cannot find ZORTAEVN.DOC in current directory",
      "Insufficient space on selected drive",
      "Selected drive is not ready",
      // For answers that name no drive at all, and for a directory that cannot be made
      // after the user agreed to it.
      "Selected drive does not exist",
      "Cannot create the target directory",
  };
}

}  // namespace manjoin
