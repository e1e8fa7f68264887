#include "platform/terminal/key_table.h"

#include <array>

namespace platform {
namespace {

struct SequenceKey {
  std::string_view sequence;
  KeyEvent key;
};

constexpr KeyEvent extended(uint8_t scanCode) { return KeyEvent{0, scanCode}; }

// xterm and its kin, the VT220 editing keys, rxvt's Home and End, the Linux console's F1-F5,
// and the cursor keys in both cursor modes.
// Aligned by hand: two keys a row, so a sequence is found at a glance.
// clang-format off
constexpr std::array SEQUENCE_KEYS = {
    SequenceKey{"OP", extended(scan::F1)},         SequenceKey{"OQ", extended(scan::F2)},
    SequenceKey{"OR", extended(scan::F3)},         SequenceKey{"OS", extended(scan::F4)},
    SequenceKey{"[P", extended(scan::F1)},         SequenceKey{"[Q", extended(scan::F2)},
    SequenceKey{"[R", extended(scan::F3)},         SequenceKey{"[S", extended(scan::F4)},
    SequenceKey{"[11~", extended(scan::F1)},       SequenceKey{"[12~", extended(scan::F2)},
    SequenceKey{"[13~", extended(scan::F3)},       SequenceKey{"[14~", extended(scan::F4)},
    SequenceKey{"[15~", extended(scan::F5)},       SequenceKey{"[17~", extended(scan::F6)},
    SequenceKey{"[18~", extended(scan::F7)},       SequenceKey{"[19~", extended(scan::F8)},
    SequenceKey{"[20~", extended(scan::F9)},       SequenceKey{"[21~", extended(scan::F10)},
    SequenceKey{"[[A", extended(scan::F1)},        SequenceKey{"[[B", extended(scan::F2)},
    SequenceKey{"[[C", extended(scan::F3)},        SequenceKey{"[[D", extended(scan::F4)},
    SequenceKey{"[[E", extended(scan::F5)},        SequenceKey{"[A", extended(scan::UP)},
    SequenceKey{"[B", extended(scan::DOWN)},       SequenceKey{"[C", extended(scan::RIGHT)},
    SequenceKey{"[D", extended(scan::LEFT)},       SequenceKey{"OA", extended(scan::UP)},
    SequenceKey{"OB", extended(scan::DOWN)},       SequenceKey{"OC", extended(scan::RIGHT)},
    SequenceKey{"OD", extended(scan::LEFT)},       SequenceKey{"[H", extended(scan::HOME)},
    SequenceKey{"[F", extended(scan::END)},        SequenceKey{"OH", extended(scan::HOME)},
    SequenceKey{"OF", extended(scan::END)},        SequenceKey{"[1~", extended(scan::HOME)},
    SequenceKey{"[4~", extended(scan::END)},       SequenceKey{"[7~", extended(scan::HOME)},
    SequenceKey{"[8~", extended(scan::END)},       SequenceKey{"[2~", extended(scan::INSERT)},
    SequenceKey{"[3~", extended(scan::DELETE)},    SequenceKey{"[5~", extended(scan::PAGE_UP)},
    SequenceKey{"[6~", extended(scan::PAGE_DOWN)}, SequenceKey{"OM", ENTER_KEY},
    SequenceKey{"[Z", extended(15)},  // Shift+Tab
};
// clang-format on

struct ByteKey {
  unsigned char byte;
  KeyEvent key;
};

// Bytes whose PC key has a scan code of its own; every other byte is its own character.
// DEL is what most terminals send for Backspace; Ctrl+@ was 0 with scan code 3 on the PC.
// Aligned by hand: three keys a row.
// clang-format off
constexpr std::array BYTE_KEYS = {
    ByteKey{0x00, KeyEvent{0, 3}},  ByteKey{0x08, BACKSPACE_KEY}, ByteKey{0x7F, BACKSPACE_KEY},
    ByteKey{0x09, TAB_KEY},         ByteKey{0x0D, ENTER_KEY},     ByteKey{0x1B, ESCAPE_KEY},
};
// clang-format on

}  // namespace

std::optional<KeyEvent> keyForSequence(std::string_view sequence) {
  for (const auto& entry : SEQUENCE_KEYS) {
    if (entry.sequence == sequence) return entry.key;
  }
  return std::nullopt;
}

KeyEvent keyForByte(unsigned char byte) {
  for (const auto& entry : BYTE_KEYS) {
    if (entry.byte == byte) return entry.key;
  }
  return KeyEvent{byte, 0};
}

}  // namespace platform
