/*
 * Finds a short byte string for a cursor move by comparing sizes first and building text only for
 * the winner. move adds up the sizes of the pieces of each way, and wayWritten puts the pieces of
 * the chosen way together again as text; the two must agree on those pieces, or the choice rests
 * on wrong sizes. A piece the terminal cannot make turns its whole way into NO_WAY, which is never
 * preferred. Positions count from 1, while the address strings are given them from 0.
 */
#include "platform/terminal/cursor_motion.h"

#include <cstdint>
#include <initializer_list>

#include "platform/screen.h"

namespace platform {
namespace {

// The size of a way that cannot be made.
constexpr size_t NO_WAY = SIZE_MAX;

size_t sizeOf(std::initializer_list<size_t> pieces) {
  size_t total = 0;
  for (const size_t piece : pieces) {
    // Adding to SIZE_MAX would wrap round to a small number, and the impossible way would win.
    if (piece == NO_WAY) return NO_WAY;
    total += piece;
  }
  return total;
}

// The piece for no way has size 0, so without this test it would look like a free move.
size_t sizeOf(const MovePiece& piece) { return piece.possible() ? piece.size() : NO_WAY; }

// Takes only pieces got for their text: one got for its size has a length with no such text behind
// it.
std::string written(std::initializer_list<MovePiece> pieces) {
  std::string text;
  for (const MovePiece& piece : pieces) {
    for (size_t time = 0; time < piece.times; ++time) text += piece.text();
  }
  return text;
}

}  // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& capabilities)
    : capabilities_(capabilities), cup_(capabilities.cup, SCREEN_ROWS, SCREEN_COLUMNS),
      hpa_(capabilities.hpa, SCREEN_COLUMNS), vpa_(capabilities.vpa, SCREEN_ROWS),
      cuf_(capabilities.cuf, SCREEN_COLUMNS), cub_(capabilities.cub, SCREEN_COLUMNS),
      cud_(capabilities.cud, SCREEN_ROWS), cuu_(capabilities.cuu, SCREEN_ROWS) {}

// The ways are weighed by their sizes alone, in this order, a tie going to the first, and
// only the lightest is written: every run of changed cells is a move, and each stretch is
// weighed once however many ways share it.
std::string CursorMotion::move(const CursorPosition& from, int row, int column,
                               std::optional<std::string_view> rewrite) const {
  // Past the end the terminal still owes a wrap, so even a move to the recorded place has to be
  // written.
  const bool placed = from.known() && !from.pastEnd;
  if (placed && from.row == row && from.column == column) return {};
  // The address needs no known position, so it is the starting choice and what remains when
  // nothing shorter turns up.
  Way best = Way::Address;
  size_t bestSize = cup_.size(row - 1, column - 1);
  const auto consider = [&](Way way, size_t size) {
    if (size != NO_WAY && size < bestSize) {
      best = way;
      bestSize = size;
    }
  };
  const std::string& home = capabilities_.home;
  const std::string& cr = capabilities_.cr;
  // Home and carriage return both leave the cursor in column 1, so the two ways share this
  // stretch.
  const size_t acrossFromLeft = sizeOf(horizontal(1, column, Weighing::Size));
  if (!home.empty())
    consider(Way::FromHome, sizeOf({home.size(), sizeOf(vertical(1, row, Weighing::Size)), acrossFromLeft}));
  // The ways below count from the present row or column. The one by carriage return also holds
  // past the end, as it begins by bringing the cursor back to column 1.
  if (from.known()) {
    const size_t down = sizeOf(vertical(from.row, row, Weighing::Size));
    if (!cr.empty()) consider(Way::FromLineStart, sizeOf({cr.size(), down, acrossFromLeft}));
    if (!from.pastEnd) {
      const size_t across = acrossSize(from.column, column);
      // Writing glyphs again moves only rightwards on one row, so `down` is 0 whenever this holds.
      const bool rewritten = rewrite && from.row == row && column > from.column;
      // The relative move keeps a tie. If it takes 4 bytes for 3 columns, 3 bytes of glyphs
      // replace it; 4 bytes of glyphs would not.
      if (rewritten && (across == NO_WAY || rewrite->size() < across)) {
        consider(Way::Rewritten, sizeOf({down, rewrite->size()}));
      } else {
        consider(Way::Relative, sizeOf({down, across}));
      }
      if (!hpa_.empty()) consider(Way::ColumnAddress, sizeOf({hpa_.size(column - 1), down}));
      if (!vpa_.empty()) consider(Way::RowAddress, sizeOf({vpa_.size(row - 1), across}));
    }
  }
  return wayWritten(best, from, row, column, rewrite);
}

// Home and carriage return must come first, since the pieces after them are counted from where
// they leave the cursor. `rewrite` is read only for Rewritten, which move chooses only when it
// holds a value.
std::string CursorMotion::wayWritten(Way way, const CursorPosition& from, int row, int column,
                                     std::optional<std::string_view> rewrite) const {
  switch (way) {
    case Way::Address: return cup_(row - 1, column - 1);
    case Way::FromHome: return written({MovePiece::of(capabilities_.home), vertical(1, row), horizontal(1, column)});
    case Way::FromLineStart:
      return written({MovePiece::of(capabilities_.cr), vertical(from.row, row), horizontal(1, column)});
    case Way::Relative: return written({vertical(from.row, row), horizontal(from.column, column)});
    case Way::Rewritten: return written({vertical(from.row, row), MovePiece::of(*rewrite)});
    case Way::ColumnAddress: return written({MovePiece::of(hpa_(column - 1)), vertical(from.row, row)});
    case Way::RowAddress: return written({MovePiece::of(vpa_(row - 1)), horizontal(from.column, column)});
  }
  return {};
}

size_t CursorMotion::acrossSize(int fromColumn, int toColumn) const {
  return sizeOf(horizontal(fromColumn, toColumn, Weighing::Size));
}

MovePiece CursorMotion::vertical(int fromRow, int toRow, Weighing weighing) const {
  if (toRow > fromRow) return steps(capabilities_.cud1, cud_, toRow - fromRow, weighing);
  if (toRow < fromRow) return steps(capabilities_.cuu1, cuu_, fromRow - toRow, weighing);
  // A default piece is possible and has length 0, so staying on the row costs nothing; none()
  // would rule the whole way out.
  return MovePiece{};
}

MovePiece CursorMotion::horizontal(int fromColumn, int toColumn, Weighing weighing) const {
  if (toColumn < fromColumn) return steps(capabilities_.cub1, cub_, fromColumn - toColumn, weighing);
  if (toColumn == fromColumn) return MovePiece{};
  return steps(capabilities_.cuf1, cuf_, toColumn - fromColumn, weighing);
}

// `count` single steps or one parameterised move, whichever is shorter. Weighed only, the
// parameterised move is its size, with no text to read.
MovePiece CursorMotion::steps(const std::string& one, const FormattedCapability& many, int count,
                              Weighing weighing) const {
  MovePiece best = MovePiece::none();
  if (!many.empty()) {
    // The data is an empty text and not null, because null would mark the move as impossible.
    best = weighing == Weighing::Size ? MovePiece{"", static_cast<uint32_t>(many.size(count)), 1}
                                      : MovePiece::of(many(count));
  }
  const MovePiece repeated = MovePiece::of(one, static_cast<size_t>(count));
  // An empty `one` would weigh 0 and win, hence the first test. With a single step of 1 byte and a
  // parameterised move of 4, three steps go as 3 single ones, while at four the tie keeps the
  // parameterised move. If the terminal has neither, the result is none().
  if (!one.empty() && (!best.possible() || repeated.size() < best.size())) return repeated;
  return best;
}

}  // namespace platform
