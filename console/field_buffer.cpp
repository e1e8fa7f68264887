/*
 * Turns each key into an edit of a fixed-length text and a step telling the caller what to redraw
 * or sound. A key is looked up in the table of handlers first, and is typed only if it has no
 * entry there and is an accepted character. The edit position counts from 1, so cell n is text_[n
 * - 1], and the handlers keep it between 1 and the width.
 */
#include "console/field_buffer.h"

#include <algorithm>

namespace console {

const FieldBuffer::KeyAction FieldBuffer::KEY_TABLE[] = {
    {platform::key::ESCAPE, &FieldBuffer::escape},
    {platform::key::ENTER, &FieldBuffer::enter},
    {platform::key::BACKSPACE, &FieldBuffer::backspace},
    {KEY_LEFT, &FieldBuffer::left},
    {KEY_RIGHT, &FieldBuffer::right},
    {KEY_HOME, &FieldBuffer::home},
    {KEY_END, &FieldBuffer::end},
    {KEY_INSERT, &FieldBuffer::toggleInsert},
    {KEY_DELETE, &FieldBuffer::deleteCharacter},
    {KEY_F1, &FieldBuffer::help},
};

bool acceptedFieldCharacter(KeyCode keyCode) {
  return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z') ||
         (keyCode >= 'a' && keyCode <= 'z') || keyCode == '\\';
}

FieldBuffer::FieldBuffer(std::string_view defaultText, int width)
    : text_(defaultText.substr(0, static_cast<size_t>(std::max(width, 1)))) {
  // A width below 1 counts as 1, so position 1 always has a cell behind it.
  text_.resize(static_cast<size_t>(std::max(width, 1)), ' ');
}

std::string FieldBuffer::result() const {
  const size_t last = text_.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text_.substr(0, last + 1);
}

FieldStep FieldBuffer::press(KeyCode keyCode) {
  for (const auto& entry : KEY_TABLE) {
    if (entry.keyCode == keyCode) return (this->*entry.action)();
  }
  if (acceptedFieldCharacter(keyCode)) return type(static_cast<char>(keyCode));
  return {FieldStep::Kind::Refused};
}

FieldStep FieldBuffer::escape() { return {FieldStep::Kind::Escaped}; }
FieldStep FieldBuffer::enter() { return {FieldStep::Kind::Accepted}; }
FieldStep FieldBuffer::help() { return {FieldStep::Kind::Help}; }

FieldStep FieldBuffer::left() {
  if (position_ > 1) --position_;
  return {};
}

FieldStep FieldBuffer::right() {
  if (position_ < width()) ++position_;
  return {};
}

FieldStep FieldBuffer::home() {
  position_ = 1;
  return {};
}

FieldStep FieldBuffer::end() {
  const size_t last = text_.find_last_not_of(' ');
  // One cell past the last non-blank: with width 8, "DOS" gives 4, while a full field would give 9
  // and is held at 8.
  position_ = last == std::string::npos ? 1 : std::min(static_cast<int>(last) + 2, width());
  return {};
}

FieldStep FieldBuffer::toggleInsert() {
  insertMode_ = !insertMode_;
  return {FieldStep::Kind::InsertToggled};
}

void FieldBuffer::removeAt(int cell) {
  text_.erase(static_cast<size_t>(cell - 1), 1);
  text_.push_back(' ');
}

FieldStep FieldBuffer::backspace() {
  if (position_ == 1) return {};
  --position_;
  // Insert mode closes the gap by pulling the rest left; otherwise the cell is only blanked and
  // the rest stays put.
  if (insertMode_) {
    removeAt(position_);
  } else {
    text_[static_cast<size_t>(position_ - 1)] = ' ';
  }
  return changedFrom(position_);
}

FieldStep FieldBuffer::deleteCharacter() {
  removeAt(position_);
  return changedFrom(position_);
}

FieldStep FieldBuffer::type(char character) {
  const int cell = position_;
  FieldStep step{FieldStep::Kind::Changed, cell, cell};
  if (insertMode_) {
    text_.insert(static_cast<size_t>(cell - 1), 1, character);
    // Drops the character pushed past the end: X typed at cell 2 of "ABCD" leaves "AXBC".
    text_.pop_back();
    step = changedFrom(cell);
  } else {
    text_[static_cast<size_t>(cell - 1)] = character;
  }
  // In the last cell the position stays, so the next character typed lands there again.
  if (position_ < width()) ++position_;
  return step;
}

}  // namespace console
