// The disassembler's source assembles back to the image it came from, byte for byte: the
// product's image, images of other layouts, damaged and random ones.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "install/product/product_image.h"
#include "tools/script_language/script_assembler.h"
#include "tools/script_language/script_disassembler.h"

namespace script_language {
namespace {

using install::ScriptImage;

// The first differing byte, or -1.
long firstDifference(const ScriptImage& a, const ScriptImage& b) {
  for (size_t i = 0; i < a.bytes().size(); ++i) {
    if (a.bytes()[i] != b.bytes()[i]) return static_cast<long>(i);
  }
  return -1;
}

// Disassembles, assembles the source again and reports where the two images part.
void expectRoundTrip(const ScriptImage& image, const std::string& what, GlyphStyle style = GlyphStyle::Escapes) {
  const std::string source = disassemble(image, {style, what});
  const Assembly assembly = assemble(source);
  ASSERT_TRUE(assembly.image) << what << ": " << assembly.errors.front().line << ": " << assembly.errors.front().message
                              << "\n"
                              << source;
  const long difference = firstDifference(image, *assembly.image);
  EXPECT_EQ(difference, -1) << what << ": byte " << difference << " differs\n" << source;
}

ScriptImage productImage() { return ScriptImage(install::productScriptImage()); }

TEST(ScriptRoundTrip, TheProductImageInBothStyles) {
  expectRoundTrip(productImage(), "product");
  expectRoundTrip(productImage(), "product with glyphs", GlyphStyle::Glyphs);
}

TEST(ScriptRoundTrip, TheProductsSourceReadsAsItsScript) {
  const std::string source = disassemble(productImage());
  for (const std::string shown : {
           "\n.at 160\n    TEXT_AT 28, 14, 15, 1, \"\\xC4{23}\"\n",
           "    JUMP_IF_KEY 'N', pc324\n",
           "\npc324:\n    REPAINT_BACKDROP\n",
           "    COPY_BEGIN\n        DEST_DIR \"$INPUTRESULT\"\n        SHOW_NAME_AT 34, 12, 15, 1\n",
           "        COPY_FILES \"$CURRENTDRIVE\\\\FIX.BAT\"\n    COPY_END\n",
           "    RUN_PROGRAM \"$CURRENTPATH\\\\LPTPICK.EXE\"\n",
           "    INPUT_FIELD 30, 13, 20, 15, 1, \"C:\\\\ZORTA330\"\n",
           ".message 26 \"edit your CONFIG.SYS file to have at least a \\\"FILES=30\\\" statement.\"\n",
       }) {
    EXPECT_NE(source.find(shown), std::string::npos) << "missing:\n" << shown << "\nin:\n" << source;
  }
  // The product's image is laid out as the assembler lays it: no directive says otherwise.
  for (const std::string directive :
       {"@operands", "@strings", ".instruction", ".pool", ".string", "\" length ", "\" after \""}) {
    EXPECT_EQ(source.find(directive), std::string::npos) << directive;
  }
}

// Images laid out in ways the assembler would not choose, each with what the source says.
TEST(ScriptRoundTrip, OtherLayoutsAreWrittenWithTheirDirectives) {
  struct Row {
    const char* what;
    std::string source;  // assembled, then the image goes round
    std::string shown;   // a line of the disassembly that says how it is laid out
  };
  const std::vector<Row> rows = {
      {"shared operands", "BEEP 7\nBEEP 7 @operands=0", "BEEP 7 @operands=0"},
      {"operands elsewhere", "BEEP 7 @operands=900", "BEEP 7 @operands=900"},
      {"a start written high and low", "BEEP 7 @operands=0:254", "BEEP 7 @operands=0:254"},
      {"texts elsewhere", "RUN_PROGRAM \"A\" @strings=9", "RUN_PROGRAM \"A\" @strings=9"},
      {"an unread text", ".string 40 \"left over\"", ".string 40 \"left over\""},
      {"other length bytes", "RUN_PROGRAM \"A\"\n.string 0 length 12\n.message 2 \"M\" length 9",
       ".string 0 length 12"},
      {"bytes after a message's filler", ".message 3 \"Title\" after \"old text\"",
       ".message 3 \"Title\" after \"old text\""},
      {"unread pool bytes", ".pool 10 1, 2, 3", ".pool 10 1, 2, 3"},
      {"an unknown opcode", ".instruction 0, 0, 0, 0", ".instruction 0, 0, 0, 0  ; no step has opcode 0"},
      {"a target that is no instruction", ".instruction 77, 0, 0, 0\n.pool 0 0, 6",
       ".instruction 77, 0, 0, 0  ; CALL: target bytes 0, 6 name no instruction"},
      {"a block without its end", ".instruction 93, 0, 0, 0", "COPY_BEGIN: COPY_BEGIN has no COPY_END after it"},
      {"reads past the pool", "BEEP 7 @operands=979\n.instruction 62, 3, 228, 0",
       ".instruction 62, 3, 228, 0  ; WAIT_KEY: reads past the end of the operand pool"},
      {"an odd header", ".identification \"ID\" length 30\n.marker 0, 0, 0, 0, 0", ".identification \"ID\" length 30"},
      {"a menu item without a target",
       "MENU_BEGIN 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 99\nMENU_ITEM \"a\", \"b\", none\nMENU_ITEM \"c\", \"d\", 0\nMENU_END",
       "MENU_ITEM \"a\", \"b\", none"},
  };
  for (const auto& row : rows) {
    const Assembly assembly = assemble(row.source);
    ASSERT_TRUE(assembly.image) << row.what << ": " << assembly.errors.front().message;
    const std::string source = disassemble(*assembly.image);
    EXPECT_NE(source.find(row.shown), std::string::npos) << row.what << ":\n" << source;
    expectRoundTrip(*assembly.image, row.what);
  }
}

TEST(ScriptRoundTrip, RandomImages) {
  std::mt19937 random(330);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    ScriptImage image;
    for (auto& b : image.bytes()) b = static_cast<uint8_t>(byte(random));
    expectRoundTrip(image, "random image " + std::to_string(round),
                    round % 2 ? GlyphStyle::Glyphs : GlyphStyle::Escapes);
    if (HasFailure()) return;
  }
}

// The product's image with a few bytes changed in one part at a time: the odd layouts a
// damaged or hand-patched image shows, in among steps that still decode.
TEST(ScriptRoundTrip, ProductImagesWithChangedBytes) {
  struct Part {
    const char* name;
    int offset;
    int size;
  };
  const std::vector<Part> parts = {
      {"header", 0, install::HEADER_SIZE},
      {"instructions", install::INSTRUCTION_AREA_OFFSET, install::INSTRUCTION_AREA_SIZE},
      {"pool", install::OPERAND_POOL_OFFSET, install::OPERAND_POOL_SIZE},
      {"strings", install::STRING_TABLE_OFFSET, install::STRING_COUNT * install::STRING_ENTRY_SIZE},
      {"messages", install::MESSAGE_TABLE_OFFSET, install::MESSAGE_COUNT * install::MESSAGE_ENTRY_SIZE},
  };
  // Values a byte is most often changed to: fillers, small numbers, opcodes, anything.
  const std::vector<int> likely = {0x00, 0xFF, 0xFE, 0xFD, 0x01, 0x04, 93, 102, 104, 105, 106, 66, 74, 77, 250, 251};
  std::mt19937 random(1200);
  for (const auto& part : parts) {
    std::uniform_int_distribution<int> where(part.offset, part.offset + part.size - 1);
    for (int round = 0; round < 60; ++round) {
      ScriptImage image = productImage();
      const int changes = 1 + round % 8;
      for (int i = 0; i < changes; ++i) {
        const int value = round % 3 ? likely[random() % likely.size()] : static_cast<int>(random() % 256);
        image.bytes()[static_cast<size_t>(where(random))] = static_cast<uint8_t>(value);
      }
      expectRoundTrip(image, std::string(part.name) + " round " + std::to_string(round));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace script_language
