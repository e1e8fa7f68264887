/*
 * Prints a whole table from the viewer, with panels for choosing a port and showing progress.
 * printKey saves the viewer's page before a panel covers it, settles the port name in run.printers
 * and calls printTable, which opens, sends and closes through one Printout. Once the page is
 * saved, the ways out lead through putBackViewer, so page and text window come back whether the
 * printout finished, was abandoned or never started. A chosen port name stays in the run's state
 * and serves later printouts.
 */
#include "arclist/printing.h"

#include <optional>

#include "arclist/printer_fault.h"
#include "arclist/status_bar.h"
#include "arclist/viewer.h"
#include "console/frame.h"

namespace arclist {
namespace {

using platform::PrinterCondition;

// Needs the page that printKey stored. The text window is narrowed again because the panels are
// drawn with it reset.
void putBackViewer(ArclistRun& run, RangeTableView& view) {
  run.console.screen().copyPage(PRINT_SAVE_PAGE, 0);
  narrowToDataArea(run, view);
}

// A port name that is only blanks or zero bytes names no port at all.
bool names(const std::string& portName) {
  // The explicit length 2 keeps the zero byte in the search set; a plain C string would end before
  // it.
  return portName.find_first_not_of(std::string(" \0", 2)) != std::string::npos;
}

// The port a name stands for; blanks and zero bytes that pad it are no part of it.
std::optional<platform::Port> portNamed(const std::string& portName) {
  // "LPT1:" padded with two zero bytes gives end 4, so the first five characters are looked up.
  const size_t end = portName.find_last_not_of(std::string(" \0", 2));
  if (end == std::string::npos) return std::nullopt;
  return platform::portFromDeviceName(std::string_view(portName).substr(0, end + 1));
}

// One printer connection through a printout: every failed step comes back to the fault
// panel and, after the user's key, runs again from where it stopped. A printout that is
// abandoned is not closed: a printer that holds it as one job must not print part of it.
class Printout {
 public:
  explicit Printout(ArclistRun& run) : run_(run) {}

  bool open() {
    for (;;) {
      const auto port = portNamed(run_.printers.printPortName);
      // Stays Unknown when the name stands for no port, so that case also reaches the fault panel.
      PrinterCondition condition = PrinterCondition::Unknown;
      if (port) {
        platform::PortOpen opened = run_.machine().devices.open(*port);
        if (opened.stream) {
          stream_ = std::move(opened.stream);
          return true;
        }
        condition = opened.condition;
      }
      if (!retryAfter(condition)) return false;
    }
  }

  // Needs a successful open() first. Only what the printer has not taken is sent again: if 30 of
  // 82 bytes are accepted, the retry starts with the remaining 52 and nothing is sent twice.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const platform::PortWrite written = stream_->write(bytes);
      bytes.remove_prefix(std::min(written.accepted, bytes.size()));
      if (bytes.empty()) break;
      // A short write that reports Ready still stops for the user, as an unknown problem, instead
      // of looping without a pause.
      const PrinterCondition condition =
          written.condition == PrinterCondition::Ready ? PrinterCondition::Unknown : written.condition;
      if (!retryAfter(condition)) return false;
    }
    return true;
  }

  // The stream is kept until closing reports Ready, so that a failed close can be repeated on the
  // same connection.
  bool close() {
    for (;;) {
      const PrinterCondition condition = stream_->close();
      if (condition == PrinterCondition::Ready) {
        stream_.reset();
        return true;
      }
      if (!retryAfter(condition)) return false;
    }
  }

 private:
  bool retryAfter(PrinterCondition condition) {
    // There is no stream while open() is still failing, so no job can be held at that point.
    const bool jobHeld = stream_ && stream_->holdsJob();
    return onPrinterFault(run_, condition, jobHeld) == FaultAnswer::Retry;
  }

  ArclistRun& run_;
  std::unique_ptr<platform::PortStream> stream_;
};

bool sendLines(Printout& printout, RangeTableView& view) {
  for (const auto& line : view.tableLines) {
    if (!printout.send(line + "\r\n")) return false;
  }
  if (!view.storeFull) return true;
  // The store holds only so many lines; the rest come straight from the open file.
  view.file->seek(view.storedEnd);
  while (auto line = view.file->readLine()) {
    if (!printout.send(*line + "\r\n")) return false;
  }
  return true;
}

void drawPortChoices(ArclistRun& run) {
  console::Console& console = run.console;
  const console::ColourScheme& colours = console.colours;
  const PrinterState& printers = run.printers;
  console.screen().locate(11, 33);
  console.selectNormalColours();
  console.screen().write("LPT");
  const char* choices[] = {"", "<1> ", "<2> ", "<3>"};
  for (int port = 1; port <= 3; ++port) {
    // LPT1 is listed even when it was not found, ports 2 and 3 only when present. The colour sets
    // ready ports apart from the others.
    if (port > 1 && printers.portPresent[port] == console::FALSE_FLAG) continue;
    const bool ready = printers.portReady[port] == console::TRUE_FLAG;
    console.selectColours(ready ? colours.highlightFore : colours.barColour, colours.normalBack);
    console.screen().write(choices[port]);
  }
  console.selectNormalColours();
}

}  // namespace

void drawPrintPanel(ArclistRun& run, int fore, int back, const std::string& title) {
  console::drawFrame(
      run.console,
      console::Frame{
          .left = 18, .right = 62, .top = 9, .bottom = PRINT_PANEL_BOTTOM, .fore = fore, .back = back, .title = title});
}

bool choosePrintPort(ArclistRun& run) {
  const console::ColourScheme& colours = run.console.colours;
  drawPrintPanel(run, colours.normalFore, colours.normalBack, "Print to");
  drawPortChoices(run);
  PrinterState& printers = run.printers;
  for (;;) {
    const platform::KeyEvent key = console::waitForKey(run.machine().keyboard);
    if (!key.extended() && key.character == platform::key::ESCAPE) return false;
    if (!key.extended() && key.character >= '1' && key.character <= '3') {
      const int port = key.character - '0';
      // A digit counts only for a port that is both present and ready: '2' then gives the name
      // "LPT2:". Any other key except Esc sounds the tone and the panel goes on waiting.
      if (printers.portPresent[port] != console::FALSE_FLAG && printers.portReady[port] != console::FALSE_FLAG) {
        printers.printPortName = "LPT" + std::to_string(port) + ":";
        return true;
      }
    }
    console::alertTone(run.console);
  }
}

bool printTable(ArclistRun& run, RangeTableView& view) {
  console::Console& console = run.console;
  const console::ColourScheme& colours = console.colours;
  // The viewer confines the text window to its data area, so it is reset before the panel is drawn
  // across the screen.
  console.screen().resetTextWindow();
  drawPrintPanel(run, colours.normalFore, colours.normalBack, "");
  console::printCentred(console, 11, 40, " Printing Table to " + run.printers.printPortName);
  Printout printout(run);
  // The first step the user abandons ends the chain, so a printout given up while sending never
  // reaches close().
  const bool done = printout.open() && sendLines(printout, view) && printout.close();
  putBackViewer(run, view);
  return done;
}

void printKey(ArclistRun& run, RangeTableView& view) {
  // Drawn before the page is saved, so the copy put back later carries the hints.
  drawKeyHints(run, view);
  PrinterState& printers = run.printers;
  if (printers.printingEnabled == console::FALSE_FLAG) {
    console::alertTone(run.console);
    return;
  }
  run.console.screen().copyPage(0, PRINT_SAVE_PAGE);
  // A name from the host settings, the flag file or an earlier choice skips the question.
  if (!names(printers.printPortName)) {
    run.console.screen().resetTextWindow();
    if (printers.portPresent[2] != console::FALSE_FLAG || printers.portPresent[3] != console::FALSE_FLAG) {
      if (!choosePrintPort(run)) {
        putBackViewer(run, view);
        return;
      }
    } else {
      printers.printPortName = "LPT1:";  // the only port there is
    }
  }
  printTable(run, view);
}

}  // namespace arclist
