/*
 * Makes the inputs LPTPICK's tests need, a host program file and database text, and runs the
 * program or one step of it on a virtual machine. Keys are queued before the run starts, so a test
 * gives them all at once. driverField reads the host file back from the directory, while newRun
 * fills a run record in memory.
 */
#include "lptpick/tests/lptpick_fixture.h"

#include <cstdio>

#include "lptpick/database_loader.h"
#include "lptpick/lptpick.h"

namespace lptpick::testing {
namespace {

// Low byte first: -2 is stored as FE FF.
void putWord(std::string& bytes, size_t at, int16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Cuts or pads to exactly the width, so the file keeps its length and later offsets hold: ALB10 in
// 8 gets three blanks.
void putText(std::string& bytes, size_t at, std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  bytes.replace(at, width, field);
}

}  // namespace

std::string makeZortaExe(const ZortaExe& exe) {
  std::string bytes(exe.size, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  // The last field ends at 143 + 5 = 148; a smaller file has no room for the block and stays all
  // filler.
  if (exe.size < 148) return bytes;
  putText(bytes, 31, "ZORTA host text", 30);
  for (size_t i = 0; i < 8; ++i) putWord(bytes, 61 + 2 * i, exe.colours[i]);
  // The fields start at 119, 127 and 135, and the last ends where the port's begins.
  for (size_t i = 0; i < 3; ++i) putText(bytes, 119 + 8 * i, exe.drivers[i], 8);
  putText(bytes, 143, exe.defaultPort, 5);
  return bytes;
}

std::string modelLine(std::string_view text, std::string_view driver) {
  std::string line = "   " + std::string(text);
  // Three blanks and up to 53 characters of text; more is cut, so the driver stays at column 57.
  line.resize(56, ' ');
  return line.append(driver);
}

std::vector<std::string> numberedDatabase(const std::vector<int>& modelsPerMaker) {
  std::vector<std::string> lines;
  char buffer[40];
  for (size_t maker = 1; maker <= modelsPerMaker.size(); ++maker) {
    std::snprintf(buffer, sizeof buffer, "Maker %02zu", maker);
    lines.emplace_back(buffer);
    for (int model = 1; model <= modelsPerMaker[maker - 1]; ++model) {
      std::snprintf(buffer, sizeof buffer, "Model %zu-%d", maker, model);
      // Copied out, as the next snprintf reuses the buffer.
      const std::string name = buffer;
      std::snprintf(buffer, sizeof buffer, "D%zuM%d", maker, model);
      lines.push_back(modelLine(name, buffer));
    }
  }
  return lines;
}

std::string fileOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

PrinterDatabase databaseOf(const std::vector<std::string>& lines) {
  return fillPrinterDatabase(DatabaseBytes(heldCopy(fileOf(lines))));
}

// dir_ is declared before vm_, so its path exists when the machine is made on it.
LptpickFixture::LptpickFixture() : vm_(platform::VirtualMachine::onDirectory(dir_.path())) {}

platform::RunOutcome LptpickFixture::runProgram(std::string_view keys) {
  vm_->type(keys);
  return vm_->run(lptpick::run);
}

platform::RunOutcome LptpickFixture::runStep(std::string_view keys, const std::function<void()>& step) {
  vm_->type(keys);
  return vm_->run([&](platform::Machine&, const std::string&) {
    step();
    return 0;
  });
}

std::unique_ptr<LptpickRun> LptpickFixture::newRun(const std::vector<std::string>& databaseLines) {
  auto run = std::make_unique<LptpickRun>(vm_->machine());
  // The same eight values as ZortaExe's defaults, so a step draws in the colours a run on that
  // file would read.
  run->console.colours = console::ColourScheme{15, 1, 7, 10, 15, 3, 14, 4};
  run->database = databaseOf(databaseLines);
  return run;
}

void LptpickFixture::setPorts(bool lpt2, bool lpt3) {
  vm_->devices().setPresent(platform::Port::LPT2, lpt2);
  vm_->devices().setPresent(platform::Port::LPT3, lpt3);
}

// Port 2 reads bytes 127 to 134, padding blanks included.
std::string LptpickFixture::driverField(int port) const {
  return dir_.read("ZORTA.EXE").substr(static_cast<size_t>(119 + 8 * (port - 1)), 8);
}

}  // namespace lptpick::testing
