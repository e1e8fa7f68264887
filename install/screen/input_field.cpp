/*
 * Edits the input field held in the layer's state, one key at a time. Each key event is first
 * sorted into a FieldKey, then FieldEdit changes the text and the screen together, until Enter or
 * Escape ends the loop. The text is changed in place, so Escape does not bring back what stood
 * there before; inputResult trims it afterwards.
 */
#include "install/screen/input_field.h"

#include <algorithm>
#include <array>
#include <optional>

namespace install {
namespace {

enum class FieldKey { Home, Left, Right, Insert, Delete, Backspace, Enter, Escape, Character, Other };

struct FieldKeyRow {
  bool extended;
  uint8_t code;  // the scan code of an extended key, else the character
  FieldKey key;
};

constexpr std::array FIELD_KEYS = {
    FieldKeyRow{true, platform::scan::HOME, FieldKey::Home},
    FieldKeyRow{true, platform::scan::LEFT, FieldKey::Left},
    FieldKeyRow{true, platform::scan::RIGHT, FieldKey::Right},
    FieldKeyRow{true, platform::scan::INSERT, FieldKey::Insert},
    FieldKeyRow{true, platform::scan::DELETE, FieldKey::Delete},
    FieldKeyRow{false, platform::key::BACKSPACE, FieldKey::Backspace},
    FieldKeyRow{false, platform::key::ENTER, FieldKey::Enter},
    FieldKeyRow{false, platform::key::ESCAPE, FieldKey::Escape},
};

FieldKey fieldKeyOf(platform::KeyEvent event) {
  const uint8_t code = event.extended() ? event.scanCode : event.character;
  for (const auto& row : FIELD_KEYS) {
    // Both the flag and the code have to match: the left arrow's scan code is also the letter K,
    // which must be typed and not move the cursor.
    if (row.extended == event.extended() && row.code == code) return row.key;
  }
  if (!event.extended() && event.character >= 32 && event.character <= 126) return FieldKey::Character;
  return FieldKey::Other;
}

// The field being edited: `position` is 1-based and stays within the field's length.
class FieldEdit {
 public:
  FieldEdit(ScreenLayer& layer, InputField& field) : layer_(layer), field_(field) {
    // Blanks fill the text up to the field's length, so typing can replace any position by index
    // and drawing covers what the field showed before. A negative length counts as 0.
    if (field_.text.size() < length()) field_.text.resize(length(), ' ');
  }

  void draw() {
    layer_.setColours(field_.fore, field_.back);
    layer_.writeAt(field_.column, field_.row, std::string_view(field_.text).substr(0, length()));
  }
  void placeCursor() { layer_.placeCursor(field_.column + position_ - 1, field_.row); }

  // The answer to a key that ends the edit, if it does.
  std::optional<int> press(platform::KeyEvent event) {
    switch (fieldKeyOf(event)) {
      case FieldKey::Home: position_ = 1; break;
      case FieldKey::Left:
        if (position_ > 1) --position_;
        break;
      case FieldKey::Right:
        if (position_ < field_.length) ++position_;
        break;
      case FieldKey::Insert: insertMode_ = !insertMode_; break;
      case FieldKey::Delete: removeAtPosition(); break;
      case FieldKey::Backspace:
        if (position_ > 1) {
          --position_;
          removeAtPosition();
        }
        break;
      case FieldKey::Enter: return platform::key::ENTER;
      case FieldKey::Escape: return platform::key::ESCAPE;
      case FieldKey::Character: type(event.character); break;
      case FieldKey::Other: break;
    }
    return std::nullopt;
  }

 private:
  size_t length() const { return static_cast<size_t>(std::max(field_.length, 0)); }
  size_t index() const { return static_cast<size_t>(position_ - 1); }

  void removeAtPosition() {
    // The text keeps its size, as a blank comes in at the end for the character taken out: in a
    // field of 5, "abcd " with position 2 becomes "acd  ".
    if (index() < field_.text.size()) field_.text.erase(index(), 1);
    field_.text += ' ';
    draw();
  }

  void type(uint8_t character) {
    // Position starts at 1, so this holds only for a field of length 0 or less, which has no
    // character to replace.
    if (position_ > field_.length) return;
    if (insertMode_) {
      field_.text.insert(index(), 1, static_cast<char>(character));
      // Drops what the insertion pushed past the end: "abcde" with x typed at position 2 becomes
      // "axbcd".
      field_.text.resize(length());
      draw();
    } else {
      // Only one cell changes, so there is no full redraw; the colours are still those draw set.
      layer_.writeAt(field_.column + position_ - 1, field_.row, std::string(1, static_cast<char>(character)));
      field_.text[index()] = static_cast<char>(character);
    }
    // Typing in the last position goes on replacing it.
    if (position_ < field_.length) ++position_;
  }

  ScreenLayer& layer_;
  InputField& field_;
  int position_ = 1;
  bool insertMode_ = false;
};

}  // namespace

int editInputField(ScreenLayer& layer, platform::Keyboard& keyboard) {
  FieldEdit edit(layer, layer.state().inputField);
  edit.draw();
  layer.showCursor();
  std::optional<int> result;
  while (!result) {
    // Drawing and typing move the screen's cursor, so it is put back at the edit position before
    // each read.
    edit.placeCursor();
    result = edit.press(keyboard.read());
  }
  layer.hideCursor();
  return *result;
}

// Leading blanks stay and trailing ones go, the padding of the edit among them; a field of blanks
// alone gives an empty string.
std::string inputResult(const InputField& field) {
  const size_t end = field.text.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : field.text.substr(0, end + 1);
}

}  // namespace install
