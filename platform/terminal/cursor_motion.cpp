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
  explicit Way(std::initializer_list<std::optional<MovePiece>> pieces) {
    for (const auto& piece : pieces) {
      if (!piece) {
        possible_ = false;
        return;
      }
      pieces_[count_++] = *piece;
      size_ += piece->size();
    }
  }
  bool possible() const { return possible_; }
  size_t size() const { return size_; }
  std::string written() const {
    std::string text;
    for (size_t i = 0; i < count_; ++i) {
      for (size_t time = 0; time < pieces_[i].times; ++time) text += pieces_[i].text;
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
  Way best({MovePiece{cup_(row - 1, column - 1)}});
  const auto consider = [&](const Way& candidate) {
    if (candidate.possible() && candidate.size() < best.size()) best = candidate;
  };
  const MovePiece home{capabilities_.home};
  const MovePiece cr{capabilities_.cr};
  // Each stretch is weighed once, however many ways share it: every run of changed cells
  // is a move.
  const std::optional<MovePiece> acrossFromLeft = horizontal(1, column, std::nullopt);
  if (!home.text.empty()) consider(Way({home, vertical(1, row), acrossFromLeft}));
  if (!from.known()) return best.written();
  const std::optional<MovePiece> down = vertical(from.row, row);
  if (!cr.text.empty()) consider(Way({cr, down, acrossFromLeft}));
  if (from.pastEnd) return best.written();
  const std::optional<MovePiece> across = horizontal(from.column, column, std::nullopt);
  const bool rewritten = rewrite && from.row == row;
  consider(Way({down, rewritten ? horizontal(from.column, column, rewrite) : across}));
  if (!hpa_.empty()) consider(Way({MovePiece{hpa_(column - 1)}, down}));
  if (!vpa_.empty()) consider(Way({MovePiece{vpa_(row - 1)}, across}));
  return best.written();
}

std::optional<MovePiece> CursorMotion::vertical(int fromRow, int toRow) const {
  if (toRow > fromRow) return steps(capabilities_.cud1, cud_, toRow - fromRow);
  if (toRow < fromRow) return steps(capabilities_.cuu1, cuu_, fromRow - toRow);
  return MovePiece{};
}

std::optional<MovePiece> CursorMotion::horizontal(int fromColumn, int toColumn,
                                                  std::optional<std::string_view> rewrite) const {
  if (toColumn < fromColumn) return steps(capabilities_.cub1, cub_, fromColumn - toColumn);
  if (toColumn == fromColumn) return MovePiece{};
  std::optional<MovePiece> best = steps(capabilities_.cuf1, cuf_, toColumn - fromColumn);
  if (rewrite && (!best || rewrite->size() < best->size())) best = MovePiece{*rewrite};
  return best;
}

// `count` single steps or one parameterised move, whichever is shorter.
std::optional<MovePiece> CursorMotion::steps(const std::string& one, const FormattedCapability& many, int count) const {
  std::optional<MovePiece> best;
  if (!many.empty()) best = MovePiece{many(count)};
  const MovePiece repeated{one, static_cast<size_t>(count)};
  if (!one.empty() && (!best || repeated.size() < best->size())) best = repeated;
  return best;
}

}  // namespace platform
