/*
 * Ties each opcode to its name, operand kinds and block role in one constant table, which both
 * lookups scan from the start. The operand lists come first, as arrays with static storage,
 * because a row holds only a span onto its list; rows whose operands agree share one. Pool bytes
 * and string-table texts are separate supplies, so a list fixes how far a step moves through each.
 * Rows handed out stay valid for the whole run, and callers do not own them.
 */
#include "install/image/opcode_table.h"

#include <array>

namespace install {
namespace {

using K = OperandKind;
using R = BlockRole;

// The size is spelled out because it cannot be deduced from an empty list.
constexpr std::array<K, 0> NONE{};
constexpr std::array TEXT{K::Text};
constexpr std::array NUMBER{K::Number};
constexpr std::array KEY{K::Key};
constexpr std::array TARGET{K::Target};
constexpr std::array TWO_NUMBERS{K::Number, K::Number};
constexpr std::array TWO_TEXTS{K::Text, K::Text};
// The leading text comes from the string table and uses no pool byte, so the two numbers are the
// step's first two pool entries.
constexpr std::array BACKDROP{K::Text, K::Number, K::Number};
constexpr std::array BAR{K::Number, K::Number, K::Text};
constexpr std::array TEXT_AT_OPERANDS{K::Number, K::Number, K::Number, K::Number, K::Text};
constexpr std::array FOUR_KEYS{K::Key, K::Key, K::Key, K::Key};
constexpr std::array EIGHT_DIGITS{K::Number, K::Number, K::Number, K::Number,
                                  K::Number, K::Number, K::Number, K::Number};
// Three pool bytes: the key, then the target's high and low. A jump to pc 500 has 2 and 0 after
// the key, as 2 * 250 + 0 = 500.
constexpr std::array KEY_AND_TARGET{K::Key, K::Target};
// The one list whose length depends on the image: a count byte of 3 makes the step take one pool
// byte and four texts, the first text and the three listed.
constexpr std::array TEXT_FILE{K::Text, K::TextList};
// Fifteen pool bytes, eight numbers and then seven characters, followed by two texts.
constexpr std::array WINDOW{K::Number,    K::Number,    K::Number,    K::Number,    K::Number,    K::Number,
                            K::Number,    K::Number,    K::Character, K::Character, K::Character, K::Character,
                            K::Character, K::Character, K::Character, K::Text,      K::Text};
constexpr std::array FIELD{K::Number, K::Number, K::Number, K::Number, K::Number, K::Text};
constexpr std::array FOUR_NUMBERS{K::Number, K::Number, K::Number, K::Number};
constexpr std::array MENU_LAYOUT{K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
                                 K::Number, K::Number, K::Number, K::Number, K::Number};
constexpr std::array MENU_ITEM_OPERANDS{K::Text, K::Text, K::OptionalTarget};
// Here the target's pair comes before the numbers, four pool bytes in all; swapping the kinds
// would make a reader take the numbers for a pc.
constexpr std::array EXIT_CODE_CALL{K::Target, K::Number, K::Number};

// Rows stand in ascending code order, which opcodeTable promises its callers; the lookups do not
// depend on it. A row without a fourth value gets BlockRole::None, so a step that belongs to a
// block must name its role. Each value of Opcode has its row here: a new one left out would be
// taken for a code that has no step.
constexpr std::array OPCODES = {
    OpcodeInfo{Opcode::SET_BACKDROP, "SET_BACKDROP", BACKDROP},
    OpcodeInfo{Opcode::CLEAR_SCREEN, "CLEAR_SCREEN", NONE},
    OpcodeInfo{Opcode::RUN_PROGRAM, "RUN_PROGRAM", TEXT},
    OpcodeInfo{Opcode::WAIT_SECONDS, "WAIT_SECONDS", NUMBER},
    OpcodeInfo{Opcode::TOP_BAR, "TOP_BAR", BAR},
    OpcodeInfo{Opcode::BOTTOM_BAR, "BOTTOM_BAR", BAR},
    OpcodeInfo{Opcode::TEXT_AT, "TEXT_AT", TEXT_AT_OPERANDS},
    OpcodeInfo{Opcode::WAIT_KEY, "WAIT_KEY", FOUR_KEYS},
    OpcodeInfo{Opcode::OPEN_LOG, "OPEN_LOG", TEXT},
    OpcodeInfo{Opcode::SET_NEEDED_BYTES, "SET_NEEDED_BYTES", EIGHT_DIGITS},
    OpcodeInfo{Opcode::CHECK_FREE_SPACE, "CHECK_FREE_SPACE", TEXT},
    OpcodeInfo{Opcode::MODIFY_BEGIN, "MODIFY_BEGIN", NONE, R::ModifyBegin},
    OpcodeInfo{Opcode::ADD_LINE_TOP, "ADD_LINE_TOP", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::DISABLE_MATCHING, "DISABLE_MATCHING", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::BACKUP_NAME, "BACKUP_NAME", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::ADD_LINE_BOTTOM, "ADD_LINE_BOTTOM", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::DISABLE_PREFIX, "DISABLE_PREFIX", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::MODIFY_FILE, "MODIFY_FILE", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::PATH_ADD, "PATH_ADD", TEXT, R::ModifyMember},
    OpcodeInfo{Opcode::MODIFY_END, "MODIFY_END", NONE, R::ModifyEnd},
    OpcodeInfo{Opcode::CALL, "CALL", TARGET},
    OpcodeInfo{Opcode::RETURN, "RETURN", NONE},
    OpcodeInfo{Opcode::JUMP_IF_KEY, "JUMP_IF_KEY", KEY_AND_TARGET},
    OpcodeInfo{Opcode::REPAINT_BACKDROP, "REPAINT_BACKDROP", NONE},
    OpcodeInfo{Opcode::CHANGE_DIR, "CHANGE_DIR", TEXT},
    OpcodeInfo{Opcode::REQUIRE_DOS_VERSION, "REQUIRE_DOS_VERSION", TWO_NUMBERS},
    OpcodeInfo{Opcode::COLD_RESTART, "COLD_RESTART", NONE},
    OpcodeInfo{Opcode::WARM_RESTART, "WARM_RESTART", NONE},
    OpcodeInfo{Opcode::VIEW_FILE, "VIEW_FILE", TEXT},
    OpcodeInfo{Opcode::BEEP, "BEEP", NUMBER},
    OpcodeInfo{Opcode::FIND_BOOT_DRIVE, "FIND_BOOT_DRIVE", NONE},
    OpcodeInfo{Opcode::WRITE_TEXT_FILE, "WRITE_TEXT_FILE", TEXT_FILE},
    OpcodeInfo{Opcode::OPEN_WINDOW, "OPEN_WINDOW", WINDOW},
    OpcodeInfo{Opcode::CLOSE_WINDOW, "CLOSE_WINDOW", NONE},
    OpcodeInfo{Opcode::INPUT_FIELD, "INPUT_FIELD", FIELD},
    OpcodeInfo{Opcode::COPY_BEGIN, "COPY_BEGIN", NONE, R::CopyBegin},
    OpcodeInfo{Opcode::SOURCE_LABEL, "SOURCE_LABEL", TEXT, R::CopyMember},
    OpcodeInfo{Opcode::DEST_DIR, "DEST_DIR", TEXT, R::CopyMember},
    OpcodeInfo{Opcode::SHOW_NAME_AT, "SHOW_NAME_AT", FOUR_NUMBERS, R::CopyMember},
    OpcodeInfo{Opcode::COPY_FILES, "COPY_FILES", TEXT, R::CopyMember},
    OpcodeInfo{Opcode::EXTRACT_ARCHIVE, "EXTRACT_ARCHIVE", TEXT, R::CopyMember},
    OpcodeInfo{Opcode::COPY_END, "COPY_END", NONE, R::CopyEnd},
    OpcodeInfo{Opcode::MENU_BEGIN, "MENU_BEGIN", MENU_LAYOUT, R::MenuBegin},
    OpcodeInfo{Opcode::MENU_ITEM, "MENU_ITEM", MENU_ITEM_OPERANDS, R::MenuItem},
    OpcodeInfo{Opcode::MENU_END, "MENU_END", NONE, R::MenuEnd},
    OpcodeInfo{Opcode::SET_USERVAR1, "SET_USERVAR1", TEXT},
    OpcodeInfo{Opcode::SET_USERVAR2, "SET_USERVAR2", TEXT},
    OpcodeInfo{Opcode::SET_USERVAR3, "SET_USERVAR3", TEXT},
    OpcodeInfo{Opcode::RUN_SHELL, "RUN_SHELL", TEXT},
    OpcodeInfo{Opcode::VIEWER_TEXT_COLOURS, "VIEWER_TEXT_COLOURS", TWO_NUMBERS},
    OpcodeInfo{Opcode::VIEWER_STATUS_COLOURS, "VIEWER_STATUS_COLOURS", TWO_NUMBERS},
    OpcodeInfo{Opcode::CALL_IF_EXIT_CODE, "CALL_IF_EXIT_CODE", EXIT_CODE_CALL},
    OpcodeInfo{Opcode::SET_USERVAR4, "SET_USERVAR4", TEXT},
    OpcodeInfo{Opcode::SET_USERVAR5, "SET_USERVAR5", TEXT},
    OpcodeInfo{Opcode::SET_USERVAR6, "SET_USERVAR6", TEXT},
    OpcodeInfo{Opcode::TEST_CONTAINS, "TEST_CONTAINS", TWO_TEXTS},
    OpcodeInfo{Opcode::CALL_IF_CONTAINS, "CALL_IF_CONTAINS", TARGET},
    OpcodeInfo{Opcode::DELETE_FILES, "DELETE_FILES", TEXT},
    OpcodeInfo{Opcode::CLEAR_WINDOW, "CLEAR_WINDOW", NONE},
    OpcodeInfo{Opcode::TEST_FILE_EXISTS, "TEST_FILE_EXISTS", TEXT},
    OpcodeInfo{Opcode::CALL_IF_EXISTS, "CALL_IF_EXISTS", TARGET},
    OpcodeInfo{Opcode::SET_YES_KEY, "SET_YES_KEY", KEY},
    OpcodeInfo{Opcode::SET_NO_KEY, "SET_NO_KEY", KEY},
    OpcodeInfo{Opcode::END_SCRIPT, "END_SCRIPT", NONE},
};

}  // namespace

std::span<const OpcodeInfo> opcodeTable() { return OPCODES; }

// Gives a pointer into the table, or null, which callers must test for: 77 finds the CALL row,
// while 75 lies in a gap between codes and finds none.
const OpcodeInfo* findOpcode(uint8_t code) {
  for (const auto& info : OPCODES) {
    if (static_cast<uint8_t>(info.code) == code) return &info;
  }
  return nullptr;
}

// The match is exact, case included: "CALL" finds the row of code 77, "call" and an empty name
// find nothing.
const OpcodeInfo* findOpcode(std::string_view name) {
  for (const auto& info : OPCODES) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

}  // namespace install
