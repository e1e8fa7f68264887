/*
 * Writes a screen as text and reads it back. A dump holds one line of glyphs per row, then one
 * line of attribute runs per row, then the cursor line. Reading takes the lines in that same order
 * and fills a fresh screen in two passes, characters first and attributes over them. The first
 * line that does not fit ends the reading with no result, so a half-filled screen never reaches
 * the caller.
 */
#include "platform/virtual/screen_dump.h"

#include <cstdio>

#include "platform/cp437.h"

namespace platform {
namespace {

// Hands out a dump's lines one by one.
class DumpLines {
 public:
  explicit DumpLines(std::string_view text) : text_(text) {}
  std::optional<std::string_view> next() {
    if (position_ >= text_.size()) return std::nullopt;
    const size_t end = text_.find('\n', position_);
    // A line counts only with its newline, so a dump cut off in the middle of its last line is
    // refused.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text_.substr(position_, end - position_);
    position_ = end + 1;
    return line;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

bool readTextRow(Screen& screen, int row, std::string_view line) {
  const std::string codes = utf8ToCp437(line);  // a character the code page lacks drops out
  // Both lengths are needed: 81 characters of which one is missing from the code page would still
  // give 80 codes.
  if (codes.size() != SCREEN_COLUMNS || utf8ToUnicode(line).size() != SCREEN_COLUMNS) return false;
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    // The attribute stays 0 until the attribute pass sets it. That pass has to come second, since
    // this call would wipe the attributes out again.
    screen.setCell(row, column, Cell{static_cast<uint8_t>(codes[column - 1]), 0});
  }
  return true;
}

// "05: 1F*3 70*77": the attribute in hex and how many cells carry it.
bool readAttributeRow(Screen& screen, int row, std::string_view line) {
  char label[8];
  std::snprintf(label, sizeof label, "%02d:", row);
  if (!line.starts_with(label)) return false;
  const std::string runs(line.substr(3));
  int column = 1;
  int offset = 0;
  unsigned attribute = 0;
  int count = 0;
  int used = 0;
  // %n stores how many characters were read but is not counted in the result, so a complete run
  // gives 2. For " 1F*3" `used` is 5, and the next run is read from there.
  while (std::sscanf(runs.c_str() + offset, " %2X*%d%n", &attribute, &count, &used) == 2) {
    if (count < 1 || column + count - 1 > SCREEN_COLUMNS) return false;
    for (int end = column + count; column < end; ++column) {
      Cell cell = screen.cell(row, column);
      cell.attribute = static_cast<uint8_t>(attribute);
      screen.setCell(row, column, cell);
    }
    offset += used;
  }
  // The runs must fill the row exactly and leave no text over: 3 + 10 + 67 cells bring column to
  // 81.
  return column == SCREEN_COLUMNS + 1 && static_cast<size_t>(offset) == runs.size();
}

// Changes the screen only after the whole line has passed its checks. The format must stay in step
// with the one screenDump writes, and %7s leaves room for the terminating zero in `shown`.
bool readCursor(Screen& screen, std::string_view line) {
  int row = 0;
  int column = 0;
  char shown[8] = {};
  CursorShape shape;
  const std::string text(line);
  if (std::sscanf(text.c_str(), "cursor: row %d column %d %7s shape %d-%d", &row, &column, shown, &shape.startLine,
                  &shape.endLine) != 5 ||
      row < 1 || row > SCREEN_ROWS || column < 1 || column > SCREEN_COLUMNS) {
    return false;
  }
  const std::string_view visibility = shown;
  if (visibility != "shown" && visibility != "hidden") return false;
  screen.locate(row, column);
  screen.setCursorVisible(visibility == "shown");
  screen.setCursorShape(shape);
  return true;
}

}  // namespace

std::string screenText(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    out += cp437ToUtf8(screen.rowText(row));
    out += '\n';
  }
  return out;
}

// Runs are cut at the end of a row even if the next row goes on with the same attribute, so a row
// of a single colour reads like "05: 07*80".
std::string screenAttributes(const Screen& screen) {
  std::string out;
  char buffer[16];
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    std::snprintf(buffer, sizeof buffer, "%02d:", row);
    out += buffer;
    int column = 1;
    while (column <= SCREEN_COLUMNS) {
      const uint8_t attribute = screen.cell(row, column).attribute;
      int run = 0;
      while (column <= SCREEN_COLUMNS && screen.cell(row, column).attribute == attribute) {
        ++run;
        ++column;
      }
      std::snprintf(buffer, sizeof buffer, " %02X*%d", attribute, run);
      out += buffer;
    }
    out += '\n';
  }
  return out;
}

std::string screenDump(const Screen& screen) {
  char cursor[64];
  std::snprintf(cursor, sizeof cursor, "cursor: row %d column %d %s shape %d-%d\n", screen.cursorRow(),
                screen.cursorColumn(), screen.cursorVisible() ? "shown" : "hidden", screen.cursorShape().startLine,
                screen.cursorShape().endLine);
  return screenText(screen) + screenAttributes(screen) + cursor;
}

std::optional<Screen> readScreenDump(std::string_view text) {
  Screen screen;
  DumpLines lines(text);
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    const auto line = lines.next();
    if (!line || !readTextRow(screen, row, *line)) return std::nullopt;
  }
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    const auto line = lines.next();
    if (!line || !readAttributeRow(screen, row, *line)) return std::nullopt;
  }
  const auto cursor = lines.next();
  if (!cursor || !readCursor(screen, *cursor)) return std::nullopt;
  return screen;
}

}  // namespace platform
