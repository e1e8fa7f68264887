/*
 * Checks that both halves exist and works out the space their joined copy needs.
 * requireManualHalves looks for the odd half first and leaves the program at the first one
 * missing; measureManualHalves then opens each for its length.
 */
#include "manjoin/manual_halves.h"

#include <algorithm>
#include <limits>

#include "console/console.h"
#include "console/dos_failure.h"
#include "console/file_search.h"
#include "console/frame.h"

namespace manjoin {

namespace {

[[noreturn]] void missingHalf(ManjoinRun& run, Message message) {
  console::printCentred(run.console, 15, 40, "    Ensure that ZORTAODD.DOC and ZORTAEVN.DOC ");
  console::printCentred(run.console, 16, 40, " are in the current directory and start over. ");
  run.screen().locate(10, 1);
  run.screen().setCursorVisible(false);
  run.showError(message);
  // Messages count from 1 and the table from 0: EvenHalfMissing is 2, so its text is at index 1.
  console::returnToDos(run.console, 0, run.messages[static_cast<size_t>(messageIndex(message) - 1)]);
}

uint32_t fileLength(platform::Dos& dos, std::string_view name) {
  const platform::FileHandle handle = console::valueOrThrow(dos.open(name, platform::OpenMode::Read), name);
  const auto length = dos.length(handle);
  // Closed before the length is checked, so that a failed query does not leave the handle open.
  dos.close(handle);
  return console::valueOrThrow(length, name);
}

}  // namespace

void requireManualHalves(ManjoinRun& run) {
  if (!console::fileExists(run.dos(), ODD_HALF)) missingHalf(run, Message::OddHalfMissing);
  if (!console::fileExists(run.dos(), EVEN_HALF)) missingHalf(run, Message::EvenHalfMissing);
}

int32_t requiredBytes(uint32_t oddLength, uint32_t evenLength) {
  // Widened before adding so that large lengths cannot wrap: 3,000,000,000 and 2,000,000,000 give
  // 5,000,000,002, which is then capped at 2,147,483,647.
  const uint64_t bytes = uint64_t{oddLength} + evenLength + 2;
  return static_cast<int32_t>(std::min<uint64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

int32_t measureManualHalves(platform::Dos& dos) {
  return requiredBytes(fileLength(dos, ODD_HALF), fileLength(dos, EVEN_HALF));
}

}  // namespace manjoin
