#include "install/viewer/viewer.h"

#include <array>
#include <optional>

#include "install/run_panels.h"
#include "install/viewer/viewer_screen.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

enum class ViewerKey { Leave, NextPage, PreviousPage, Search, Print };

struct ViewerKeyRow {
  uint8_t code;
  ViewerKey key;
};

// Keys are read one code at a time, so a cursor or function key acts through its second
// code, and the letters that share those codes act alike: Q and P page on, I and H page
// back, ">" searches and B prints. Deliberate, not a slip: the viewer took keys so, and
// its tests hold the letters to it.
constexpr std::array VIEWER_KEYS = {
    ViewerKeyRow{platform::key::ESCAPE, ViewerKey::Leave},
    ViewerKeyRow{platform::scan::PAGE_DOWN, ViewerKey::NextPage},
    ViewerKeyRow{platform::scan::DOWN, ViewerKey::NextPage},
    ViewerKeyRow{'3', ViewerKey::NextPage},
    ViewerKeyRow{'2', ViewerKey::NextPage},
    ViewerKeyRow{platform::scan::PAGE_UP, ViewerKey::PreviousPage},
    ViewerKeyRow{platform::scan::UP, ViewerKey::PreviousPage},
    ViewerKeyRow{'9', ViewerKey::PreviousPage},
    ViewerKeyRow{'8', ViewerKey::PreviousPage},
    ViewerKeyRow{platform::scan::F4, ViewerKey::Search},
    ViewerKeyRow{platform::scan::F8, ViewerKey::Print},
};

std::optional<ViewerKey> viewerKeyOf(uint8_t code) {
  for (const auto& row : VIEWER_KEYS) {
    if (row.code == code) return row.key;
  }
  return std::nullopt;
}

bool openViewed(ViewerState& viewer, std::string_view fileName) {
  while (viewer.file.open(fileName) != platform::DosError::None) {
    // The panel names the file by its name and extension.
    const uint16_t answer = showInstallPanel(viewer.run, PANEL_FILE_NOT_FOUND, platform::splitAtName(fileName).name);
    if (answer != ANSWER_RETRY) return false;
  }
  return true;
}

void showPage(ViewerState& viewer) {
  viewer.file.seekLine(viewer.firstLine);
  showNextLines(viewer);
  viewer.firstLine += PAGE_LINES;
  writePageStatus(viewer);
}

void prepareScreen(ViewerState& viewer) {
  ScreenLayer& layer = viewer.run.screen;
  setStatusColours(viewer);
  layer.screen().clear();
  blankStatusRow(viewer);
  layer.fillBottomRightCell(' ', platform::SCREEN_ROWS, platform::SCREEN_COLUMNS - 1);
}

// Acts on one key; false when the user leaves.
bool act(ViewerState& viewer, ViewerKey key) {
  switch (key) {
    case ViewerKey::Leave: return false;
    case ViewerKey::NextPage:
      if (viewer.page < viewer.viewPageCount) {
        ++viewer.page;
        showPage(viewer);
      }
      break;
    case ViewerKey::PreviousPage:
      if (viewer.page > 1) {
        --viewer.page;
        viewer.firstLine -= 2 * PAGE_LINES;
        showPage(viewer);
      }
      break;
    case ViewerKey::Search:
    case ViewerKey::Print:
      key == ViewerKey::Search ? searchText(viewer) : printFile(viewer);
      viewer.firstLine -= PAGE_LINES;
      showPage(viewer);
      break;
  }
  return true;
}

}  // namespace

void viewTextFile(InstallRun& run, std::string_view fileName) {
  ViewerState viewer(run);
  if (!openViewed(viewer, fileName)) return;
  viewer.file.index();
  const uint32_t lines = viewer.file.lineCount();
  viewer.viewPageCount = lines / PAGE_LINES + (lines % PAGE_LINES != 0 ? 1 : 0);
  prepareScreen(viewer);
  showPage(viewer);
  for (;;) {
    const std::optional<ViewerKey> key = viewerKeyOf(run.machine.keyboard.readCharacter());
    if (key && !act(viewer, *key)) return;
  }
}

}  // namespace install
