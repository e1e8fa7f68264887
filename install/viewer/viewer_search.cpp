// The viewer's search: the text asked for on the status row, then the file shown 24 lines
// at a time from its start, every line that holds the text showing it in the status
// colours, with a pause after each batch that has a hit.
#include <algorithm>

#include "install/screen/input_field.h"
#include "install/viewer/viewer_screen.h"

namespace install {
namespace {

constexpr int STATUS_ROW = platform::SCREEN_ROWS;
constexpr int SEARCH_FORE = 0;
constexpr int SEARCH_BACK = 7;

// The prompt is written without its dashes; the field takes their place and their number.
std::string askSearchText(ViewerState& viewer) {
  std::string prompt = viewer.run.reader.messageText(SEARCH_PROMPT);
  const auto dashes = std::count(prompt.begin(), prompt.end(), '-');
  prompt.erase(std::remove(prompt.begin(), prompt.end(), '-'), prompt.end());
  writeStatusPrompt(viewer, prompt);
  ScreenLayer& layer = viewer.run.screen;
  layer.state().inputField = InputField{
      static_cast<int>(prompt.size()) + 1, STATUS_ROW, static_cast<int>(dashes), SEARCH_FORE, SEARCH_BACK, ""};
  // Escape searches too: deliberately, the answer key is not looked at, only the text.
  editInputField(layer, viewer.run.machine.keyboard);
  return inputResult(layer.state().inputField);
}

// Writes each hit again in the status colours, cut at the last column; whether any row had one.
bool highlightHits(ViewerState& viewer, const ShownLines& lines, const std::string& wanted) {
  if (wanted.empty()) return false;
  bool hit = false;
  setStatusColours(viewer);
  for (size_t row = 0; row < lines.size(); ++row) {
    const size_t at = lines[row].find(wanted);
    if (at == std::string::npos) continue;
    hit = true;
    if (at < static_cast<size_t>(platform::SCREEN_COLUMNS)) {
      viewer.run.screen.writeAt(static_cast<int>(at) + 1, static_cast<int>(row) + 1,
                                std::string_view(wanted).substr(0, platform::SCREEN_COLUMNS - at));
    }
  }
  return hit;
}

}  // namespace

void searchText(ViewerState& viewer) {
  const std::string wanted = askSearchText(viewer);
  viewer.file.seekLine(0);
  bool stopped = false;
  while (!stopped && !viewer.file.atEnd()) {
    const ShownLines lines = showNextLines(viewer);
    if (!highlightHits(viewer, lines, wanted)) continue;
    writeStatusPrompt(viewer, viewer.run.reader.messageText(SEARCH_PAUSE));
    stopped = viewer.run.machine.keyboard.readCharacter() == platform::key::ESCAPE;
    blankStatusRow(viewer);
  }
}

}  // namespace install
