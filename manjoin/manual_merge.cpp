#include "manjoin/manual_merge.h"

namespace manjoin {

namespace {

constexpr char FORM_FEED = '\f';

// Copies one page; true when it ended with a form feed line.
bool copyPage(ManualLines& half, ManualOutput& output, std::string& line) {
  while (!half.atEnd()) {
    half.readLine(line);
    output.writeLine(line);
    if (line.find(FORM_FEED) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int mergeManual(ManualLines& odd, ManualLines& even, ManualOutput& output, const PageProgress& progress) {
  int pageCount = 0;
  std::string line;
  while (!odd.atEnd() || !even.atEnd()) {
    for (ManualLines* half : {&odd, &even}) {
      if (copyPage(*half, output, line)) ++pageCount;
      if (progress) progress(pageCount);
    }
  }
  return pageCount;
}

}  // namespace manjoin
