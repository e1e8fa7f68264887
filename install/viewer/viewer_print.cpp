// The viewer's printout: a port chosen by letter, every line of the file sent whole with
// a line end, a panel for each line the device refuses, and a form feed at the end. A
// port that holds the printout as one job (a print command) prints it whole or not at
// all, so there a failure offers the whole printout again instead of the next line.
#include <array>
#include <memory>

#include "install/run_panels.h"
#include "install/viewer/viewer_screen.h"
#include "platform/devices.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

using platform::Port;
using platform::PortStream;

// "A" to "E".
constexpr std::array PORT_CHOICES = {Port::LPT1, Port::LPT2, Port::LPT3, Port::COM1, Port::COM2};

constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view PAGE_END = "\f\r\n";

// How one pass of the printout, from opening the port to closing it, ended.
enum class Pass { Ended, Again };

bool sent(PortStream& stream, std::string_view bytes) {
  const platform::PortWrite written = stream.write(bytes);
  return written.condition == platform::PrinterCondition::Ready && written.accepted == bytes.size();
}

// The job the port held is dropped first, so that nothing of it is printed and a command
// that hangs does not outlast its panel; a retry starts the printout afresh.
Pass jobFailed(InstallRun& run, std::unique_ptr<PortStream> stream) {
  stream.reset();
  return showInstallPanel(run, PANEL_PRINTER_ERROR, "") == ANSWER_QUIT ? Pass::Ended : Pass::Again;
}

Pass printPass(ViewerState& viewer, Port port) {
  InstallRun& run = viewer.run;
  platform::PortOpen opened = run.machine.devices.open(port);
  if (!opened.stream) {
    showInstallPanel(run, PANEL_PRINTER_ERROR, "");
    return Pass::Ended;
  }
  std::unique_ptr<PortStream>& stream = opened.stream;
  viewer.file.seekLine(0);
  std::string line;
  while (viewer.file.readLine(line)) {
    if (sent(*stream, line + std::string(LINE_END))) continue;
    if (stream->holdsJob()) return jobFailed(run, std::move(stream));
    // A line the device refuses is not sent again; Escape at its panel ends the lines.
    if (showInstallPanel(run, PANEL_PRINTER_ERROR, "") == ANSWER_QUIT) break;
  }
  if (!sent(*stream, PAGE_END) && stream->holdsJob()) return jobFailed(run, std::move(stream));
  if (stream->close() == platform::PrinterCondition::Ready) return Pass::Ended;
  if (stream->holdsJob()) return jobFailed(run, std::move(stream));
  // What the device took has gone out; there is nothing left to send again.
  showInstallPanel(run, PANEL_PRINTER_ERROR, "");
  return Pass::Ended;
}

}  // namespace

void printFile(ViewerState& viewer) {
  InstallRun& run = viewer.run;
  writeCentredStatus(viewer, run.reader.messageText(PORT_QUESTION));
  const auto choice =
      static_cast<uint8_t>(platform::upperAscii(static_cast<char>(run.machine.keyboard.readCharacter())));
  if (choice < 'A' || choice >= 'A' + PORT_CHOICES.size()) return;
  while (printPass(viewer, PORT_CHOICES[choice - 'A']) == Pass::Again) {
  }
}

}  // namespace install
