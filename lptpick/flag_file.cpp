/*
 * Deletes a leftover flag file and writes a new one, each only after an existence test.
 */
#include "lptpick/flag_file.h"

#include "console/dos_failure.h"
#include "console/file_search.h"
#include "console/line_writer.h"

namespace lptpick {

void removeOldFlagFile(platform::Dos& dos) {
  // Without the test, a start with no old flag file would end in a DOS error.
  if (console::fileExists(dos, FLAG_FILE)) console::throwOnDosError(dos.remove(FLAG_FILE), FLAG_FILE);
}

void writeFlagFile(platform::Dos& dos) {
  if (!console::fileExists(dos, MARKER_FILE)) return;
  console::LineWriter writer(dos, console::valueOrThrow(dos.create(FLAG_FILE), FLAG_FILE), FLAG_FILE);
  writer.writeLine(FLAG_FILE_LINE);
  writer.close();
}

}  // namespace lptpick
