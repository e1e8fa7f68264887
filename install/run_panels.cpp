/*
 * Builds a panel's texts from the script's message table, opens the panel and reads keys until one
 * answers it. Panels and notices leave their title in run.lastPanel, and quitInstall hands that on
 * as it ends the program, so the last one shown is the one told.
 */
#include "install/run_panels.h"

#include <string>

#include "install/screen/panel_codes.h"
#include "platform/machine.h"

namespace install {
namespace {

constexpr size_t TEXT_LIMIT = 70;

// The three lines are the entries right after the title: code 221 has title entry 47, so its lines
// are 48, 49 and 50, and its prompt is entry 8.
PanelTexts panelTexts(const ScriptImage& image, uint16_t code, std::string_view text) {
  const PanelGroup group = panelGroupOf(code);
  PanelTexts texts;
  texts.title = image.messageText(group.titleEntry);
  if (group.appendsText) texts.title += ' ' + std::string(text.substr(0, TEXT_LIMIT));
  for (size_t i = 0; i < texts.lines.size(); ++i) {
    texts.lines[i] = image.messageText(group.titleEntry + 1 + static_cast<int>(i));
  }
  texts.prompt = image.messageText(group.promptEntry);
  return texts;
}

// A title as a line of its own, without the blanks a script may pad it with.
std::string oneLine(std::string_view title) {
  const size_t first = title.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(title.substr(first, title.find_last_not_of(' ') + 1 - first));
}

}  // namespace

uint16_t showInstallPanel(InstallRun& run, uint16_t code, std::string_view text) {
  if (code == 0) return ANSWER_NONE;
  ScreenLayer& layer = run.screen;
  const PanelTexts texts = panelTexts(run.image, code, text);
  run.lastPanel = oneLine(texts.title) + " (code " + std::to_string(code) + ")";
  WindowRecord window = openPanel(layer, texts);
  // Written in the colours openPanel leaves set; showNeededBytes changes them, so it has to come
  // second.
  showPanelCode(layer, code);
  if (code == PANEL_NOT_ENOUGH_SPACE) showNeededBytes(layer, run.state.neededBytes);
  const int promptEntry = panelGroupOf(code).promptEntry;
  uint16_t answer = ANSWER_NONE;
  // A key that answers nothing gives ANSWER_NONE, and the next key is read.
  while (answer == ANSWER_NONE)
    answer = answerTo(PanelKeys{run.state.yesKey, run.state.noKey}, code, promptEntry, run.machine.keyboard.read());
  layer.closeWindow(window);
  return answer;
}

void showEngineNotice(InstallRun& run, std::string_view title, const std::array<std::string, 3>& lines,
                      std::string_view prompt) {
  run.lastPanel = oneLine(title);
  WindowRecord window = openPanel(run.screen, PanelTexts{std::string(title), lines, std::string(prompt)});
  run.machine.keyboard.read();
  run.screen.closeWindow(window);
}

void quitInstall(InstallRun& run) {
  run.screen.setColours(7, 0);
  run.screen.screen().clear();
  run.screen.showCursor();
  // The throw carries the panel's line out, so nothing after a call of this function runs.
  throw platform::ProgramEnd{0, run.lastPanel};
}

}  // namespace install
