#include "platform/terminal/cursor_motion.h"

namespace platform {
namespace {

// Moves one after the other; nothing when either cannot be made.
std::optional<std::string> joined(const std::optional<std::string>& first, const std::optional<std::string>& second) {
  if (!first || !second) return std::nullopt;
  return *first + *second;
}

}  // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& capabilities)
    : capabilities_(capabilities),
      cup_(capabilities.cup),
      hpa_(capabilities.hpa),
      vpa_(capabilities.vpa),
      cuf_(capabilities.cuf),
      cub_(capabilities.cub),
      cud_(capabilities.cud),
      cuu_(capabilities.cuu) {}

std::string CursorMotion::move(const CursorPosition& from, int row, int column,
                               std::optional<std::string_view> rewrite) const {
  const bool placed = from.known() && !from.pastEnd;
  if (placed && from.row == row && from.column == column) return {};
  std::string best = cup_(row - 1, column - 1);
  const auto consider = [&](const std::optional<std::string>& candidate) {
    if (candidate && candidate->size() < best.size()) best = *candidate;
  };
  if (!capabilities_.home.empty()) {
    consider(joined(joined(capabilities_.home, vertical(1, row)), horizontal(1, column, std::nullopt)));
  }
  if (!from.known()) return best;
  if (!capabilities_.cr.empty()) {
    consider(joined(joined(capabilities_.cr, vertical(from.row, row)), horizontal(1, column, std::nullopt)));
  }
  if (from.pastEnd) return best;
  const std::optional<std::string_view> over = from.row == row ? rewrite : std::nullopt;
  consider(joined(vertical(from.row, row), horizontal(from.column, column, over)));
  if (!hpa_.empty()) consider(joined(hpa_(column - 1), vertical(from.row, row)));
  if (!vpa_.empty()) consider(joined(vpa_(row - 1), horizontal(from.column, column, std::nullopt)));
  return best;
}

std::optional<std::string> CursorMotion::vertical(int fromRow, int toRow) const {
  if (toRow > fromRow) return steps(capabilities_.cud1, cud_, toRow - fromRow);
  if (toRow < fromRow) return steps(capabilities_.cuu1, cuu_, fromRow - toRow);
  return std::string();
}

std::optional<std::string> CursorMotion::horizontal(int fromColumn, int toColumn,
                                                    std::optional<std::string_view> rewrite) const {
  if (toColumn < fromColumn) return steps(capabilities_.cub1, cub_, fromColumn - toColumn);
  if (toColumn == fromColumn) return std::string();
  std::optional<std::string> best = steps(capabilities_.cuf1, cuf_, toColumn - fromColumn);
  if (rewrite && (!best || rewrite->size() < best->size())) best = std::string(*rewrite);
  return best;
}

// `count` single steps or one parameterised move, whichever is shorter.
std::optional<std::string> CursorMotion::steps(const std::string& one, const FormattedCapability& many,
                                               int count) const {
  std::optional<std::string> best;
  if (!many.empty()) best = many(count);
  if (!one.empty() && (!best || one.size() * static_cast<size_t>(count) < best->size())) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += one;
    best = repeated;
  }
  return best;
}

}  // namespace platform
