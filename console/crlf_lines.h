#pragma once
// How far the whole lines ended by CR LF run in a buffer, found 64 bytes at a time: the
// line ends of each block are taken as bit masks and checked all at once, every LF to
// follow a CR and every CR to be followed by an LF, so that the common text of CR LF
// lines costs a few instructions per block, not a look at each line.

#include <cstddef>
#include <cstdint>

namespace console {

struct CrLfLines {
  size_t end = 0;        // just after the last whole line of the run; 0 when there is none
  bool stopped = false;  // the run's last line holds the stop byte
};

// From `bytes`, which begin a line: the run of whole lines each ended by CR LF, holding no
// Ctrl-Z, and no further than the first line that holds `stop` (a byte other than CR, LF
// and Ctrl-Z). A line ended by a lone CR or LF, cut by Ctrl-Z, or not ended within
// `length` bytes (a CR as the last byte included) ends the run before it.
CrLfLines wholeCrLfLines(const uint8_t* bytes, size_t length, uint8_t stop);

}  // namespace console
