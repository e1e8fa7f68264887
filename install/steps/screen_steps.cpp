// The script's screen steps: backdrop, bars, texts, windows, the input field and the menu.
// Each reads its operands in the order the opcode table gives and hands the values to
// the screen layer.
#include <array>
#include <vector>

#include "install/screen/input_field.h"
#include "install/screen/menu.h"
#include "install/steps/control_flow.h"
#include "install/steps/step_table.h"

namespace install {
namespace {

int number(InstallRun& run) { return run.reader.nextOperand(); }

// The next operands, one for each field and in the order given.
template <typename... Fields>
void readNumbers(InstallRun& run, Fields&... fields) {
  ((fields = number(run)), ...);
}

// An operand of 1 switches on; any other value leaves it off.
bool flag(InstallRun& run) { return number(run) == 1; }

void stepSetBackdrop(InstallRun& run) {
  const std::string line = run.reader.nextText();
  const int fore = number(run);
  const int back = number(run);
  run.screen.setBackdrop(line, fore, back);
  run.state.backdropSet = true;
}

void stepRepaintBackdrop(InstallRun& run) {
  if (run.state.backdropSet) run.screen.repaintBackdrop();
}

void stepClearScreen(InstallRun& run) { run.screen.clearScreen(); }

void stepTopBar(InstallRun& run) {
  const int fore = number(run);
  const int back = number(run);
  run.screen.topBar(fore, back, run.reader.nextText());
}

void stepBottomBar(InstallRun& run) {
  const int fore = number(run);
  const int back = number(run);
  run.screen.bottomBar(fore, back, run.reader.nextText());
}

void stepTextAt(InstallRun& run) {
  const int column = number(run);
  const int row = number(run);
  const int fore = number(run);
  const int back = number(run);
  run.screen.textAt(column, row, fore, back, run.reader.nextText());
}

// At six open windows the step does nothing, so its operands stay unread.
void stepOpenWindow(InstallRun& run) {
  if (run.screen.state().windows.size() >= static_cast<size_t>(MAX_SCRIPT_WINDOWS)) return;
  WindowRecord window;
  readNumbers(run, window.column, window.row, window.width, window.height, window.fillColour, window.frameColour);
  window.frame = flag(run);
  window.shadow = flag(run);
  std::array<uint8_t, 7> frameOperands{};
  for (auto& operand : frameOperands) operand = run.reader.nextOperand();
  window.topTitle = run.reader.nextText();
  window.bottomTitle = run.reader.nextText();
  run.screen.openScriptWindow(std::move(window), frameCharsOf(frameOperands));
}

void stepCloseWindow(InstallRun& run) { run.screen.closeScriptWindow(); }

void stepClearWindow(InstallRun& run) { run.screen.clearScriptWindow(); }

void stepInputField(InstallRun& run) {
  InputField& field = run.screen.state().inputField;
  readNumbers(run, field.column, field.row, field.length, field.fore, field.back);
  field.text = run.reader.nextText();
  const int result = editInputField(run.screen, run.machine.keyboard);
  run.state.lastKey = static_cast<uint8_t>(result);
  if (result == platform::key::ENTER) run.variables.inputResult = inputResult(field);
}

MenuLayout readMenuLayout(InstallRun& run) {
  MenuLayout layout;
  readNumbers(run, layout.column, layout.row, layout.width, layout.height, layout.selectedFore, layout.selectedFill,
              layout.otherFore, layout.otherFill, layout.gap);
  layout.vertical = flag(run);
  layout.selectedFrameColour = number(run);
  return layout;
}

MenuItem readMenuItem(InstallRun& run) {
  MenuItem item;
  item.label = run.reader.nextText();
  item.value = run.reader.nextText();
  const uint8_t high = run.reader.nextOperand();
  const uint8_t low = run.reader.nextOperand();
  if (high <= TARGET_BASE) item.target = targetOf(high, low);
  return item;
}

// The items follow MENU_BEGIN up to the first step that is not an item; the program
// counter is left on that step, so the main loop steps over it.
std::vector<MenuItem> readMenuItems(InstallRun& run) {
  std::vector<MenuItem> items;
  auto& pc = run.state.programCounter;
  for (pc += INSTRUCTION_SIZE; pc < INSTRUCTION_AREA_SIZE; pc += INSTRUCTION_SIZE) {
    run.reader.loadInstruction(pc);
    if (run.reader.opcode() != static_cast<uint8_t>(Opcode::MENU_ITEM)) break;
    MenuItem item = readMenuItem(run);
    if (items.size() < MAX_MENU_ITEMS) items.push_back(std::move(item));
  }
  return items;
}

void stepMenu(InstallRun& run) {
  const MenuLayout layout = readMenuLayout(run);
  const std::vector<MenuItem> items = readMenuItems(run);
  const auto chosen = runMenu(run.screen, run.machine.keyboard, layout, items);
  if (!chosen) return;
  const MenuItem& item = items[*chosen];
  run.state.lastKey = platform::key::ENTER;
  run.variables.choiceResult = item.value;
  if (item.target) menuCall(run, *item.target, run.state.programCounter);
}

constexpr StepRow ROWS[] = {
    {Opcode::SET_BACKDROP, stepSetBackdrop}, {Opcode::REPAINT_BACKDROP, stepRepaintBackdrop},
    {Opcode::CLEAR_SCREEN, stepClearScreen}, {Opcode::TOP_BAR, stepTopBar},
    {Opcode::BOTTOM_BAR, stepBottomBar},     {Opcode::TEXT_AT, stepTextAt},
    {Opcode::OPEN_WINDOW, stepOpenWindow},   {Opcode::CLOSE_WINDOW, stepCloseWindow},
    {Opcode::CLEAR_WINDOW, stepClearWindow}, {Opcode::INPUT_FIELD, stepInputField},
    {Opcode::MENU_BEGIN, stepMenu},
};

}  // namespace

std::span<const StepRow> screenSteps() { return ROWS; }

}  // namespace install
