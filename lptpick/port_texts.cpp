/*
 * Turns port flags and driver names into screen rows and prompt pieces as plain values, leaving
 * the drawing to the caller. Flags are indexed by port number but drivers from 0, so LPT2 is
 * present[2] and assigned[1].
 */
#include "lptpick/port_texts.h"

#include "platform/keyboard.h"

namespace lptpick {
namespace {

constexpr char QUOTE = '"';
constexpr int DIVIDER_RUN = 59;
constexpr uint8_t DIVIDER_LEFT = 195;   // ├
constexpr uint8_t DIVIDER_LINE = 196;   // ─
constexpr uint8_t DIVIDER_RIGHT = 182;  // ╢

std::string assignmentText(std::string_view lead, const std::string& driver, int port) {
  return std::string(lead) + QUOTE + driver + QUOTE + " assigned to " + portDeviceName(port);
}

std::string divider() {
  // 1 + 59 + 1 makes 61 characters, which centred on column 40 reach from 10 to 70, the port
  // window's side borders.
  std::string text(1, static_cast<char>(DIVIDER_LEFT));
  text.append(DIVIDER_RUN, static_cast<char>(DIVIDER_LINE));
  text += static_cast<char>(DIVIDER_RIGHT);
  return text;
}

}  // namespace

std::string portDeviceName(int port) { return "LPT" + std::to_string(port) + ":"; }

std::vector<ScreenLine> assignmentLines(const PortDrivers& assigned, const console::PortFlags& present) {
  const std::string indent(12, ' ');
  std::vector<ScreenLine> lines = {{6, assignmentText("ZORTA shows ", assigned[0], 1)}};
  // Without LPT2 the row holds "and ", which joins LPT1 above to LPT3 below when LPT3 is present.
  lines.push_back(present[2] ? ScreenLine{7, assignmentText(indent, assigned[1], 2)}
                             : ScreenLine{7, std::string(16, ' ') + "and "});
  if (present[3]) {
    lines.push_back({8, assignmentText(indent, assigned[2], 3)});
    lines.push_back({9, divider()});
  } else {
    lines.push_back({8, divider()});
  }
  return lines;
}

PortPrompt portPrompt(std::string_view chosenDriver, const console::PortFlags& present) {
  PortPrompt prompt;
  prompt.pieces.push_back({"Assign " + std::string(chosenDriver) + ".PRD to LPT", false});
  prompt.pieces.push_back({"<1>", true});
  prompt.offeredKeys = "1";
  // With LPT3 the sole further port, the prompt ends "LPT<1>: LPT<3>:" and offeredKeys is "13"
  // plus Esc.
  for (int port = 2; port <= 3; ++port) {
    if (!present[port]) continue;
    const std::string digit = std::to_string(port);
    prompt.pieces.push_back({": LPT", false});
    prompt.pieces.push_back({"<" + digit + ">", true});
    prompt.offeredKeys += digit;
  }
  prompt.pieces.push_back({":", false});
  prompt.offeredKeys += static_cast<char>(platform::key::ESCAPE);
  return prompt;
}

}  // namespace lptpick
