#include "platform/terminal/cursor_motion.h"

#include <array>
#include <initializer_list>

#include "platform/screen.h"

namespace platform {
namespace {

// A way to the cursor's new place as the pieces it would be written in, weighed without
// being built; none of its pieces when one of them cannot be made.
class Way {
 public:
  Way() = default;
  explicit Way(std::initializer_list<MovePiece> pieces) {
    for (const MovePiece& piece : pieces) {
      if (!piece.possible()) {
        possible_ = false;
        return;
      }
      pieces_[count_++] = piece;
      size_ += piece.size();
    }
  }
  bool possible() const { return possible_; }
  size_t size() const { return size_; }
  std::string written() const {
    std::string text;
    for (size_t i = 0; i < count_; ++i) {
      for (size_t time = 0; time < pieces_[i].times; ++time) text += pieces_[i].text();
    }
    return text;
  }

 private:
  std::array<MovePiece, 3> pieces_{};
  size_t count_ = 0;
  size_t size_ = 0;
  bool possible_ = true;
};

}  // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& capabilities)
    : capabilities_(capabilities), cup_(capabilities.cup, SCREEN_ROWS, SCREEN_COLUMNS),
      hpa_(capabilities.hpa, SCREEN_COLUMNS), vpa_(capabilities.vpa, SCREEN_ROWS),
      cuf_(capabilities.cuf, SCREEN_COLUMNS), cub_(capabilities.cub, SCREEN_COLUMNS),
      cud_(capabilities.cud, SCREEN_ROWS), cuu_(capabilities.cuu, SCREEN_ROWS) {}

std::string CursorMotion::move(const CursorPosition& from, int row, int column,
                               std::optional<std::string_view> rewrite) const {
  const bool placed = from.known() && !from.pastEnd;
  if (placed && from.row == row && from.column == column) return {};
  Way best({MovePiece::of(cup_(row - 1, column - 1))});
  const auto consider = [&](const Way& candidate) {
    if (candidate.possible() && candidate.size() < best.size()) best = candidate;
  };
  const MovePiece home = MovePiece::of(capabilities_.home);
  const MovePiece cr = MovePiece::of(capabilities_.cr);
  // Each stretch is weighed once, however many ways share it: every run of changed cells
  // is a move.
  const MovePiece acrossFromLeft = horizontal(1, column);
  if (home.length != 0) consider(Way({home, vertical(1, row), acrossFromLeft}));
  if (!from.known()) return best.written();
  const MovePiece down = vertical(from.row, row);
  if (cr.length != 0) consider(Way({cr, down, acrossFromLeft}));
  if (from.pastEnd) return best.written();
  const MovePiece across = horizontal(from.column, column);
  const bool rewritten = rewrite && from.row == row && column > from.column;
  const bool rewriteShorter = rewritten && (!across.possible() || rewrite->size() < across.size());
  consider(Way({down, rewriteShorter ? MovePiece::of(*rewrite) : across}));
  if (!hpa_.empty()) consider(Way({MovePiece::of(hpa_(column - 1)), down}));
  if (!vpa_.empty()) consider(Way({MovePiece::of(vpa_(row - 1)), across}));
  return best.written();
}

MovePiece CursorMotion::vertical(int fromRow, int toRow) const {
  if (toRow > fromRow) return steps(capabilities_.cud1, cud_, toRow - fromRow);
  if (toRow < fromRow) return steps(capabilities_.cuu1, cuu_, fromRow - toRow);
  return MovePiece{};
}

MovePiece CursorMotion::horizontal(int fromColumn, int toColumn) const {
  if (toColumn < fromColumn) return steps(capabilities_.cub1, cub_, fromColumn - toColumn);
  if (toColumn == fromColumn) return MovePiece{};
  return steps(capabilities_.cuf1, cuf_, toColumn - fromColumn);
}

// `count` single steps or one parameterised move, whichever is shorter.
MovePiece CursorMotion::steps(const std::string& one, const FormattedCapability& many, int count) const {
  const MovePiece best = many.empty() ? MovePiece::none() : MovePiece::of(many(count));
  const MovePiece repeated = MovePiece::of(one, static_cast<size_t>(count));
  if (!one.empty() && (!best.possible() || repeated.size() < best.size())) return repeated;
  return best;
}

}  // namespace platform
