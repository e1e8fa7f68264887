#pragma once
// The PC keyboard as programs see it: keys of (character, scan code), an extended key
// (function, cursor and editing keys) having character 0.

#include <cstdint>
#include <optional>

namespace platform {

struct KeyEvent {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool extended() const { return character == 0; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Scan codes of the extended keys the programs use.
namespace scan {
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr uint8_t HOME = 71, UP = 72, PAGE_UP = 73, LEFT = 75, RIGHT = 77, END = 79, DOWN = 80, PAGE_DOWN = 81,
                         INSERT = 82, DELETE = 83;
}  // namespace scan

// Character codes of the keys the programs know by their character.
namespace key {
inline constexpr uint8_t BACKSPACE = 8, TAB = 9, ENTER = 13, ESCAPE = 27;
}  // namespace key

// Those keys whole, with the scan codes the PC's keyboard gives them.
inline constexpr KeyEvent BACKSPACE_KEY{key::BACKSPACE, 0x0E};
inline constexpr KeyEvent TAB_KEY{key::TAB, 0x0F};
inline constexpr KeyEvent ENTER_KEY{key::ENTER, 0x1C};
inline constexpr KeyEvent ESCAPE_KEY{key::ESCAPE, 0x01};

// Where keys come from: a terminal or a script. An empty poll is the program's sign that
// it is idle; a source may let time pass there (the terminal sleeps until the next clock
// tick, the virtual machine advances its clock) so that polling loops cost nothing.
//
// A loop that polls is told to the source for what it is, so that the terminal can sleep
// right through it: until a key comes, or until the time the loop watches the clock for.
// By default the loop's polls are made one by one, so a virtual clock passes tick by tick
// exactly as it does under the program's own loop.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual std::optional<KeyEvent> pollKey() = 0;
  virtual KeyEvent waitKey() = 0;
  // Polls until a key comes; the loop does not look at the clock.
  virtual KeyEvent pollUntilKey();
  // One poll of a loop that ends by the clock `idleMs` from now: an empty one may sleep
  // until then rather than until the next tick.
  virtual std::optional<KeyEvent> pollKeyWithin(int idleMs);
};

// The keyboard front that programs use. Whole keys for INKEY$-style readers; single
// characters for readers that take one byte at a time, which see an extended key as a 0
// followed by its scan code, as on the PC.
class Keyboard {
 public:
  explicit Keyboard(KeySource& source) : source_(source) {}

  // The next key, or nothing. A scan code left over from a half-read extended key comes
  // first, as a character key.
  std::optional<KeyEvent> poll();
  KeyEvent read();
  // A program's loops of polls (KeySource above): until a key comes, and one poll of a loop
  // that watches the clock for `idleMs` more.
  KeyEvent pollUntilKey();
  std::optional<KeyEvent> pollWithin(int idleMs);

  std::optional<uint8_t> pollCharacter();
  uint8_t readCharacter();

 private:
  uint8_t split(KeyEvent key);
  std::optional<KeyEvent> pendingScanKey();

  KeySource& source_;
  std::optional<uint8_t> pendingScan_;
};

}  // namespace platform
