#include "arclist/printer_survey.h"

#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "console/dos_failure.h"
#include "console/dos_text_reader.h"
#include "console/file_search.h"
#include "console/port_probe.h"

namespace arclist {
namespace {

using console::Flag;
using console::FALSE_FLAG;
using console::TRUE_FLAG;

// INPUT # skipped tabs as well as blanks around a field, unlike console::trimBlanks.
std::string_view trimBlanksAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits the lines into fields the way the run-time's INPUT # did: a comma or a line end
// ends a field, a field that starts with a double quote runs to the closing quote.
// Blank lines give no field.
std::vector<std::string> fieldsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> fields;
  for (const auto& line : lines) {
    if (trimBlanksAndTabs(line).empty()) continue;
    std::string_view rest = line;
    for (;;) {
      rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
      if (!rest.empty() && rest.front() == '"') {
        const size_t close = rest.find('"', 1);
        fields.emplace_back(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
        continue;
      }
      const size_t comma = rest.find(',');
      fields.emplace_back(trimBlanksAndTabs(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
  }
  return fields;
}

// A number field: its leading sign and digits, 0 when there are none; beyond 16 bits the
// nearest 16-bit value (a flag only asks for zero or not).
Flag numberOf(std::string_view field) {
  long value = 0;
  const char* first = field.data();
  const char* last = field.data() + field.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    return *first == '-' ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
  }
  if (error != std::errc{}) return 0;
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<Flag>(value);
}

std::vector<std::string> readLines(platform::Dos& dos, std::string_view name) {
  console::DosTextReader reader(dos);
  console::throwOnDosError(reader.open(name), name);
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.push_back(*line);
  reader.close();
  return lines;
}

void probePorts(ArclistRun& run) {
  PrinterState& printers = run.printers;
  console::probePrinterPorts(run.machine(), printers.portPresent);
  for (int port = 1; port <= 3; ++port) {
    if (printers.portPresent[port] == TRUE_FLAG && printerAcceptsOutput(run.machine(), port) != FALSE_FLAG) {
      printers.portReady[port] = TRUE_FLAG;
    }
  }
  for (int port = 1; port <= 3; ++port) {
    if (printers.portReady[port] != FALSE_FLAG) {
      printers.printingEnabled = TRUE_FLAG;
      break;
    }
  }
}

}  // namespace

void applyPrinterFlagLines(const std::vector<std::string>& lines, PrinterState& printers) {
  const auto fields = fieldsOf(lines);
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    printers.printingEnabled = numberOf(fields[i]);
    // The program kept the name in five characters; more would run out of the panels
    // that name the port.
    printers.printPortName = fields[i + 1].substr(0, PORT_NAME_WIDTH);
  }
}

Flag printerAcceptsOutput(platform::Machine& machine, int port) {
  const uint8_t timeout = machine.bios.printerTimeout(port);
  machine.bios.setPrinterTimeout(port, 1);
  bool accepted = false;
  platform::PortOpen opened = machine.devices.open(platform::printerPort(port));
  if (opened.stream) {
    const auto sent = opened.stream->write(" ");
    accepted = sent.condition == platform::PrinterCondition::Ready && sent.accepted == 1;
    if (accepted) {
      const auto back = opened.stream->write("\b");
      accepted = back.condition == platform::PrinterCondition::Ready && back.accepted == 1;
    }
    if (opened.stream->close() != platform::PrinterCondition::Ready) accepted = false;
  }
  machine.bios.setPrinterTimeout(port, timeout);
  return console::flagOf(accepted);
}

void surveyPrinters(ArclistRun& run) {
  PrinterState& printers = run.printers;
  printers.portPresent = {};
  printers.portReady = {};
  printers.printingEnabled = FALSE_FLAG;
  platform::Dos& dos = run.machine().dos;
  if (console::fileExists(dos, PRINTER_FLAG_FILE)) {
    applyPrinterFlagLines(readLines(dos, PRINTER_FLAG_FILE), printers);
    return;
  }
  probePorts(run);
}

}  // namespace arclist
