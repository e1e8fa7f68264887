#pragma once
// The buffer of a short text field and what each key does to it. The buffer never changes
// its length: an insertion pushes the last character out, a deletion pulls a blank in at
// the end. Drawing is left to the editor, which learns from each step which cells changed.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_code.h"

namespace console {

// What one key did, so the editor knows what to draw or sound.
struct FieldStep {
  enum class Kind : uint8_t {
    Moved,          // only the edit position may have changed
    Changed,        // cells firstCell..lastCell of the buffer changed
    InsertToggled,  // insert mode flipped; the cursor shape must follow
    Help,           // F1: the caller shows the help panel
    Refused,        // not a key of the table: the alert tone
    Accepted,       // Enter
    Escaped,        // Esc
  };
  Kind kind = Kind::Moved;
  int firstCell = 0;  // 1-based, for Changed
  int lastCell = 0;
};

class FieldBuffer {
 public:
  // The default text cut to `width` characters or padded with blanks.
  FieldBuffer(std::string_view defaultText, int width);

  FieldStep press(KeyCode keyCode);

  const std::string& text() const { return text_; }
  int width() const { return static_cast<int>(text_.size()); }
  int position() const { return position_; }
  bool insertMode() const { return insertMode_; }
  // What Enter hands back: trailing blanks go, leading blanks stay.
  std::string result() const;

 private:
  struct KeyAction {
    KeyCode keyCode;
    FieldStep (FieldBuffer::*action)();
  };
  static const KeyAction KEY_TABLE[];

  FieldStep escape();
  FieldStep enter();
  FieldStep backspace();
  FieldStep left();
  FieldStep right();
  FieldStep home();
  FieldStep end();
  FieldStep toggleInsert();
  FieldStep deleteCharacter();
  FieldStep help();
  FieldStep type(char character);

  // Removes the character at `cell` and pulls a blank in at the end.
  void removeAt(int cell);
  FieldStep changedFrom(int cell) const { return {FieldStep::Kind::Changed, cell, width()}; }

  std::string text_;
  int position_ = 1;
  bool insertMode_ = false;
};

// Digits, letters of either case and the backslash: what a drive or directory may hold.
bool acceptedFieldCharacter(KeyCode keyCode);

}  // namespace console
