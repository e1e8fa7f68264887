/*
 * Keeps only the normal background of the scheme passed in; the other seven colours are fixed.
 */
#include "console/colour_scheme.h"

namespace console {

ColourScheme withLptpickDefaults(ColourScheme read) {
  return ColourScheme{7, read.normalBack, 0, 15, 15, 7, 15, 7};
}

}  // namespace console
