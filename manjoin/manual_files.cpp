#include "manjoin/manual_files.h"

namespace manjoin {
namespace {

constexpr uint8_t FORM_FEED = '\f';

}  // namespace

bool ReaderLines::readLine(std::string_view& line) { return reader_.readLineView(line); }

std::string_view ReaderLines::readWholeLines(bool& pageEnd) {
  const console::DosTextReader::CrLfRun run = reader_.readCrLfRun(FORM_FEED);
  pageEnd = run.stopped;
  return run.lines;
}

void WriterOutput::writeLine(std::string_view line) { writer_.writeLine(line); }

void WriterOutput::writeWholeLines(std::string_view lines) { writer_.write(lines); }

}  // namespace manjoin
