// The viewer's printout: a port chosen by letter, every line of the file sent whole with
// a line end, a panel for each line the device refuses, and a form feed at the end.
#include <array>

#include "install/panels.h"
#include "install/viewer_screen.h"
#include "platform/dos_names.h"

namespace install {
namespace {

using platform::Port;

// "A" to "E".
constexpr std::array PORT_CHOICES = {Port::LPT1, Port::LPT2, Port::LPT3, Port::COM1, Port::COM2};

constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view PAGE_END = "\f\r\n";

bool sent(platform::Dos& dos, platform::FileHandle device, const std::string& bytes) {
  const auto written = dos.write(device, bytes);
  return written && *written == bytes.size();
}

}  // namespace

void printFile(ViewerState& viewer) {
  InstallRun& run = viewer.run;
  writeCentredStatus(viewer, run.reader.messageText(PORT_QUESTION));
  const auto choice =
      static_cast<uint8_t>(platform::upperAscii(static_cast<char>(run.machine.keyboard.readCharacter())));
  if (choice < 'A' || choice >= 'A' + PORT_CHOICES.size()) return;
  platform::Dos& dos = run.machine.dos;
  const auto device = dos.open(platform::portName(PORT_CHOICES[choice - 'A']), platform::OpenMode::Write);
  if (!device) {
    showInstallPanel(run, PANEL_PRINTER_ERROR, "");
    return;
  }
  viewer.file.seekLine(0);
  std::string line;
  while (viewer.file.readLine(line)) {
    // A line the device refuses is not sent again; Escape at its panel ends the lines.
    if (!sent(dos, *device, line + std::string(LINE_END)) &&
        showInstallPanel(run, PANEL_PRINTER_ERROR, "") == ANSWER_QUIT) {
      break;
    }
  }
  sent(dos, *device, std::string(PAGE_END));
  dos.close(*device);
}

}  // namespace install
