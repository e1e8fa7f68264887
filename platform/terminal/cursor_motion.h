#pragma once
// The fewest bytes that take the terminal's cursor from where it is known to be to where
// the next glyph goes: an address, the entry's relative moves where they are shorter, or
// the glyphs the terminal already shows in between, written again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/formatted_capability.h"
#include "platform/terminal/terminal_capabilities.h"

namespace platform {

// One piece of a cursor move: a text written `times` over, or none where the terminal has
// no way to make it. Small enough to travel in registers: a move is weighed from a dozen.
struct MovePiece {
  const char* data = "";  // null for none
  uint32_t length = 0;
  uint32_t times = 1;

  static MovePiece of(std::string_view text, size_t times = 1) {
    return MovePiece{text.data(), static_cast<uint32_t>(text.size()), static_cast<uint32_t>(times)};
  }
  static MovePiece none() { return MovePiece{nullptr, 0, 0}; }
  bool possible() const { return data != nullptr; }
  std::string_view text() const { return {data, length}; }
  size_t size() const { return size_t{length} * times; }
};

struct CursorPosition {
  int row = 0;  // from 1; 0 when not known
  int column = 0;
  // A glyph went into the terminal's last column: the cursor waits there for the wrap, and
  // only a carriage return or an address is sure to move it.
  bool pastEnd = false;
  bool known() const { return row > 0; }
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

class CursorMotion {
 public:
  explicit CursorMotion(const TerminalCapabilities& capabilities);

  // `rewrite`: the bytes that write the cells from `from` up to `to` on the same row once
  // more as they stand, when the current attributes draw them so.
  std::string move(const CursorPosition& from, int row, int column,
                   std::optional<std::string_view> rewrite = std::nullopt) const;
  // The fewest bytes of the relative moves along a row from one column to another; SIZE_MAX
  // when the terminal has none. A rewrite is taken only when it is shorter.
  size_t acrossSize(int fromColumn, int toColumn) const;

 private:
  // The ways to a place, in the order a tie between them goes.
  enum class Way { Address, FromHome, FromLineStart, Relative, Rewritten, ColumnAddress, RowAddress };
  // Whether a piece is wanted for its text or only for its size: a piece got for its size
  // has its length but no text behind it, and is never written.
  enum class Weighing { Text, Size };

  std::string wayWritten(Way way, const CursorPosition& from, int row, int column,
                         std::optional<std::string_view> rewrite) const;
  MovePiece vertical(int fromRow, int toRow, Weighing weighing = Weighing::Text) const;
  MovePiece horizontal(int fromColumn, int toColumn, Weighing weighing = Weighing::Text) const;
  MovePiece steps(const std::string& one, const FormattedCapability& many, int count, Weighing weighing) const;

  TerminalCapabilities capabilities_;
  FormattedCapability cup_, hpa_, vpa_, cuf_, cub_, cud_, cuu_;
};

}  // namespace platform
