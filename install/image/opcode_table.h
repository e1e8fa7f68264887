#pragma once
// The script opcodes as one table: code, name, and the kinds of the operands in the order
// a step reads them. The interpreter's dispatch, the assembler, the disassembler and the
// image checks all read this table, so they cannot disagree about what a step takes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace install {

enum class Opcode : uint8_t {
  SET_BACKDROP = 55,
  CLEAR_SCREEN = 56,
  RUN_PROGRAM = 57,
  WAIT_SECONDS = 58,
  TOP_BAR = 59,
  BOTTOM_BAR = 60,
  TEXT_AT = 61,
  WAIT_KEY = 62,
  OPEN_LOG = 63,
  SET_NEEDED_BYTES = 64,
  CHECK_FREE_SPACE = 65,
  MODIFY_BEGIN = 66,
  ADD_LINE_TOP = 67,
  DISABLE_MATCHING = 68,
  BACKUP_NAME = 69,
  ADD_LINE_BOTTOM = 70,
  DISABLE_PREFIX = 71,
  MODIFY_FILE = 72,
  PATH_ADD = 73,
  MODIFY_END = 74,
  CALL = 77,
  RETURN = 78,
  JUMP_IF_KEY = 79,
  REPAINT_BACKDROP = 80,
  CHANGE_DIR = 81,
  REQUIRE_DOS_VERSION = 82,
  COLD_RESTART = 83,
  WARM_RESTART = 84,
  VIEW_FILE = 85,
  BEEP = 86,
  FIND_BOOT_DRIVE = 87,
  WRITE_TEXT_FILE = 88,
  OPEN_WINDOW = 90,
  CLOSE_WINDOW = 91,
  INPUT_FIELD = 92,
  COPY_BEGIN = 93,
  SOURCE_LABEL = 94,
  DEST_DIR = 95,
  SHOW_NAME_AT = 96,
  COPY_FILES = 100,
  EXTRACT_ARCHIVE = 101,
  COPY_END = 102,
  MENU_BEGIN = 104,
  MENU_ITEM = 105,
  MENU_END = 106,
  SET_USERVAR1 = 110,
  SET_USERVAR2 = 111,
  SET_USERVAR3 = 112,
  RUN_SHELL = 115,
  VIEWER_TEXT_COLOURS = 116,
  VIEWER_STATUS_COLOURS = 117,
  CALL_IF_EXIT_CODE = 118,
  SET_USERVAR4 = 120,
  SET_USERVAR5 = 121,
  SET_USERVAR6 = 122,
  TEST_CONTAINS = 123,
  CALL_IF_CONTAINS = 124,
  DELETE_FILES = 125,
  CLEAR_WINDOW = 127,
  TEST_FILE_EXISTS = 128,
  CALL_IF_EXISTS = 129,
  SET_YES_KEY = 130,
  SET_NO_KEY = 131,
  END_SCRIPT = 199,
};

// The filler of spare instruction bytes; like every code not in the table it does nothing.
inline constexpr uint8_t FILLER_OPCODE = 0xFF;

enum class OperandKind : uint8_t {
  Number,          // one pool byte
  Key,             // one pool byte holding a character code (0: an empty key slot)
  Character,       // one pool byte holding a CP437 character (frame characters)
  Target,          // two pool bytes, high then low: the target's pc is high * 250 + low
  OptionalTarget,  // as Target; a high byte above 250 means "no target" (menu items)
  Text,            // the next string-table text
  TextList,        // one pool byte n, then n string-table texts
};

// Where a step stands in a block: a block's members act only inside it, and its end
// closes it. A menu has no end step of its own: its item list ends at the first step that
// is not an item (MENU_END by convention).
enum class BlockRole : uint8_t {
  None,
  CopyBegin,
  CopyMember,
  CopyEnd,
  ModifyBegin,
  ModifyMember,
  ModifyEnd,
  MenuBegin,
  MenuItem,
  MenuEnd
};

struct OpcodeInfo {
  Opcode code;
  std::string_view name;
  std::span<const OperandKind> operands;
  BlockRole role = BlockRole::None;
};

// Every opcode in code order.
std::span<const OpcodeInfo> opcodeTable();
// The table row of a code, or nothing for a code that has no step (0, 255, ...).
const OpcodeInfo* findOpcode(uint8_t code);
const OpcodeInfo* findOpcode(std::string_view name);

// Pool bytes a Target operand holds; the pc it names.
inline constexpr int TARGET_BASE = 250;
inline constexpr int targetOf(uint8_t high, uint8_t low) { return high * TARGET_BASE + low; }
// The pair a builder writes for a pc or a pool entry (`value` up to 255 * 250 + 249).
inline constexpr std::array<uint8_t, 2> pairOf(int value) {
  return {static_cast<uint8_t>(value / TARGET_BASE), static_cast<uint8_t>(value % TARGET_BASE)};
}

}  // namespace install
