/*
 * Lays out a panel as a framed window with its titles in the frame, and decides what a key means
 * to it. The caller keeps the record openPanel returns, since closing the window needs it, and
 * calls answerTo for each key until the answer is not ANSWER_NONE.
 */
#include "install/screen/panels.h"

#include "install/screen/panel_codes.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

// The panel's inside, near the bottom of the screen; its frame runs round it on rows 17
// and 23, columns 2 and 78.
constexpr int PANEL_COLUMN = 3;
constexpr int PANEL_ROW = 18;
constexpr int PANEL_WIDTH = 75;
constexpr int PANEL_HEIGHT = 5;
constexpr int PANEL_FILL = 7;
constexpr int PANEL_FRAME = 4;
constexpr int TEXT_FORE = 0;
constexpr int BAR_FORE = 15;  // on the frame colour, as the titles are

// A title of 76 characters or more ends up as 74 plus three dots, 77 in all, which is the width of
// the frame from column 2 to 78.
constexpr size_t TITLE_KEPT = 74;  // of a title too long for the panel, before "..."
constexpr int LINES_COLUMN = 6;
constexpr int CODE_COLUMN = 74;
constexpr int CODE_ROW = 22;
// The ten digits of the largest 32-bit number end at column 77, the last one inside the frame.
constexpr int NEEDED_BYTES_COLUMN = 68;

std::string fittedTitle(std::string title) {
  if (title.size() > static_cast<size_t>(PANEL_WIDTH)) title = title.substr(0, TITLE_KEPT) + "...";
  return title;
}

// Both sides get the same padding, so an odd remainder is dropped: 10 characters get 32 blanks on
// each side, 74 in all. A text wider than the panel comes back as it is.
std::string centred(const std::string& text) {
  if (text.size() > static_cast<size_t>(PANEL_WIDTH)) return text;
  const std::string blanks((static_cast<size_t>(PANEL_WIDTH) - text.size()) / 2, ' ');
  return blanks + text + blanks;
}

bool asksYesOrNo(uint16_t code) { return code == PANEL_FILE_EXISTS || code == PANEL_DIRECTORY_EXISTS; }

}  // namespace

WindowRecord openPanel(ScreenLayer& layer, const PanelTexts& texts) {
  WindowRecord window;
  window.column = PANEL_COLUMN;
  window.row = PANEL_ROW;
  window.width = PANEL_WIDTH;
  window.height = PANEL_HEIGHT;
  window.fillColour = PANEL_FILL;
  window.frameColour = PANEL_FRAME;
  window.frame = true;
  window.topTitle = centred(fittedTitle(texts.title));
  window.bottomTitle = centred(texts.prompt);
  layer.openWindow(window);
  layer.setColours(TEXT_FORE, PANEL_FILL);
  for (size_t i = 0; i < texts.lines.size(); ++i) {
    layer.writeAt(LINES_COLUMN, PANEL_ROW + 1 + static_cast<int>(i), texts.lines[i]);
  }
  return window;
}

// Sets no colours of its own: it relies on those openPanel wrote the lines in.
void showPanelCode(ScreenLayer& layer, uint16_t code) { layer.writeAt(CODE_COLUMN, CODE_ROW, std::to_string(code)); }

void showNeededBytes(ScreenLayer& layer, int32_t neededBytes) {
  layer.setColours(BAR_FORE, PANEL_FRAME);
  layer.writeAt(NEEDED_BYTES_COLUMN, PANEL_ROW - 1, std::to_string(neededBytes));
}

// The rules in their order.
uint16_t answerTo(PanelKeys keys, uint16_t code, int promptEntry, platform::KeyEvent event) {
  // Letters are compared in upper case, so yesKey and noKey have to be upper-case letters to be
  // matched.
  const auto key = static_cast<uint8_t>(platform::upperAscii(static_cast<char>(event.character)));
  // Here any key but Escape means retry, extended keys included, so this goes before the other
  // rules.
  if (code == PANEL_PRINTER_ERROR) return key == platform::key::ESCAPE ? ANSWER_QUIT : ANSWER_RETRY;
  if (key == platform::key::ENTER && promptEntry == PROMPT_RETRY_OR_QUIT) return ANSWER_RETRY;
  if (asksYesOrNo(code) && key == keys.yesKey) return ANSWER_YES;
  if (asksYesOrNo(code) && key == keys.noKey) return ANSWER_NO;
  if (key == platform::key::ESCAPE) return ANSWER_QUIT;
  return ANSWER_NONE;
}

}  // namespace install
