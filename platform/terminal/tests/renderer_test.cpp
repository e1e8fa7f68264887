// The renderer's output fed to a terminal emulator in the test process, for terminal types
// that differ in what they can do, and the exact bytes of small updates.

#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/attribute_state.h"
#include "platform/terminal/tests/emulated_terminal.h"
#include "platform/terminal/tests/printable_bytes.h"
#include "platform/terminal/tests/probe_pattern.h"

namespace platform {
namespace {

// One terminal to test against: a terminfo entry, a change to it where needed, and a size. The
// members after `type` have defaults, so most entries in the tables name just the first few.
struct TerminalKind {
  const char* name;
  const char* type;                                     // the terminfo entry
  void (*adjustment)(TerminalCapabilities&) = nullptr;  // changes to it, if any
  // May be larger than the model's screen; the cells beyond it must then stay blank.
  int rows = SCREEN_ROWS;
  int columns = SCREEN_COLUMNS;
  bool monochromeAdapter = false;
};

// GoogleTest finds this by its name and argument. Without it a failure would print the struct's
// raw bytes, pointers included.
void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << kind.type; }

// Colours by 256-colour index: right on an xterm, but not the ANSI forms, so every change
// goes as the entry's strings one by one.
void indexedColours(TerminalCapabilities& capabilities) {
  // In terminfo's notation %p1%d prints the first parameter in decimal, so colour 11 becomes
  // \e[38;5;11m.
  capabilities.setaf = "\x1b[38;5;%p1%dm";
  capabilities.setab = "\x1b[48;5;%p1%dm";
}

// Colours only by the numbering that counts blue as 1 and red as 4.
void pcNumberedColours(TerminalCapabilities& capabilities) {
  // An empty string stands for a capability the terminal lacks, as it does for civis and Ss in
  // differences().
  capabilities.setaf.clear();
  capabilities.setab.clear();
}

// A terminal that wraps as soon as its last column is written.
void wrapsAtOnce(TerminalCapabilities& capabilities) { capabilities.xenl = false; }

TerminalCapabilities capabilitiesOf(const TerminalKind& kind) {
  std::optional<TerminalCapabilities> capabilities = readCapabilities(kind.type);
  // A machine without the entry gets a message that names it, rather than a read of an empty
  // optional.
  if (!capabilities) throw std::runtime_error(std::string("no terminfo entry for ") + kind.type);
  if (kind.adjustment) kind.adjustment(*capabilities);
  return *capabilities;
}

// A screen on a renderer for one terminal kind.
struct Drawing {
  explicit Drawing(const TerminalKind& kind)
      : capabilities(capabilitiesOf(kind)), depth(colourDepthOf(capabilities)),
        monochromeAdapter(kind.monochromeAdapter), renderer(screen, capabilities, depth, true, monochromeAdapter) {}

  // The order of these members matters: they are initialised as declared, depth is worked out from
  // capabilities, and the renderer is built from all four members above it.
  Screen screen;
  TerminalCapabilities capabilities;
  ColourDepth depth;
  bool monochromeAdapter;
  Renderer renderer;
};

// --- read back through the emulator ---

EmulatedCell expectedCell(Cell cell, ColourDepth depth, bool monochromeAdapter) {
  // The wanted look comes from lookFor, the mapping in attribute_state.h. The read-back tests
  // therefore check that the bytes produce that look on a terminal, not that the look is the right
  // one for the attribute.
  const TerminalLook look = lookFor(cell.attribute, depth, monochromeAdapter);
  EmulatedCell expected;
  expected.character = look.blank ? U' ' : cp437Glyph(cell.character);
  // Without colours the cell keeps EmulatedCell's defaults, as the cells of a terminal that was
  // sent no colours do.
  if (depth != ColourDepth::None) {
    expected.foreground = look.foreground;
    expected.background = look.background;
  }
  expected.bold = look.bold;
  expected.blink = look.blink;
  expected.reverse = look.reverse;
  expected.underline = look.underline;
  return expected;
}

std::string describe(const EmulatedCell& cell) {
  std::ostringstream out;
  out << "U+" << std::hex << static_cast<uint32_t>(cell.character) << std::dec << " fg " << cell.foreground << " bg "
      << cell.background << (cell.bold ? " bold" : "") << (cell.blink ? " blink" : "")
      << (cell.reverse ? " reverse" : "") << (cell.underline ? " underline" : "");
  return out.str();
}

bool same(const EmulatedCell& a, const EmulatedCell& b) {
  return a.character == b.character && a.foreground == b.foreground && a.background == b.background &&
         a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse && a.underline == b.underline;
}

// Every way the emulator differs from the model: cells, the blank beyond them, the cursor.
std::string differences(const EmulatedTerminal& terminal, const Drawing& drawing) {
  std::ostringstream out;
  int count = 0;
  const auto differ = [&](int row, int column, const EmulatedCell& want) {
    const EmulatedCell got = terminal.cell(row, column);
    // The count rises just for cells that differ, and the first ten are written out. With 12 wrong
    // cells the text has ten lines and then "... 12 cells differ".
    if (same(got, want) || ++count > 10) return;
    out << "(" << row << "," << column << ") shows " << describe(got) << "; wants " << describe(want) << "\n";
  };
  for (int row = 1; row <= terminal.rows(); ++row) {
    for (int column = 1; column <= terminal.columns(); ++column) {
      // On a terminal larger than the model, say 27 by 83, the extra rows and columns must be
      // blank.
      const bool onScreen = row <= SCREEN_ROWS && column <= SCREEN_COLUMNS;
      const EmulatedCell want =
          onScreen ? expectedCell(drawing.screen.cell(row, column), drawing.depth, drawing.monochromeAdapter)
                   : EmulatedCell{};
      differ(row, column, want);
    }
  }
  if (count > 10) out << "... " << count << " cells differ\n";
  const Screen& screen = drawing.screen;
  const CursorStyle style = cursorStyle(screen.cursorVisible(), screen.cursorShape());
  // A terminal without civis cannot hide its cursor, so there is nothing to compare.
  if (!drawing.capabilities.civis.empty() && terminal.cursorVisible() != (style != CursorStyle::Hidden)) {
    out << "cursor " << (terminal.cursorVisible() ? "shows" : "is hidden") << "\n";
  }
  // Where a hidden cursor stands, and in what shape, cannot be seen, so neither is checked.
  if (style == CursorStyle::Hidden) return out.str();
  if (terminal.cursorRow() != screen.cursorRow() || terminal.cursorColumn() != screen.cursorColumn()) {
    out << "cursor at (" << terminal.cursorRow() << "," << terminal.cursorColumn() << "), wants (" << screen.cursorRow()
        << "," << screen.cursorColumn() << ")\n";
  }
  // Any visible style other than Underline is expected as a block.
  const int shape = style == CursorStyle::Underline ? VTERM_PROP_CURSORSHAPE_UNDERLINE : VTERM_PROP_CURSORSHAPE_BLOCK;
  if (!drawing.capabilities.Ss.empty() && terminal.cursorShape() != shape) {
    out << "cursor shape " << terminal.cursorShape() << ", wants " << shape << "\n";
  }
  return out.str();
}

// Random changes of the kinds programs make, and the things that happen to a terminal.
class Scribbler {
 public:
  // The engine's numbers are fixed by the standard, but how a distribution uses them is left to
  // the library. A failing step therefore repeats with the same build, not necessarily on another
  // platform.
  explicit Scribbler(unsigned seed) : random_(seed) {}

  // Both ends are included.
  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Braces evaluate from left to right, so the character is drawn before the attribute.
  Cell cell() { return Cell{static_cast<uint8_t>(number(0, 255)), static_cast<uint8_t>(number(0, 255))}; }

  void cells(Screen& screen) {
    for (int i = number(1, 6); i > 0; --i) screen.setCell(number(1, SCREEN_ROWS), number(1, SCREEN_COLUMNS), cell());
  }
  // Text in one colour, as a program writes a line.
  void run(Screen& screen) {
    const int row = number(1, SCREEN_ROWS);
    const int first = number(1, SCREEN_COLUMNS);
    const auto attribute = static_cast<uint8_t>(number(0, 255));
    // The end is drawn anew before each cell: after k cells the run goes on with a chance of (31 -
    // k) / 31. At least one cell and at most 31 are written, and none past the last column.
    for (int column = first; column <= std::min(SCREEN_COLUMNS, first + number(0, 30)); ++column) {
      screen.setCell(row, column, Cell{static_cast<uint8_t>(number(32, 126)), attribute});
    }
  }
  void panel(Screen& screen) {
    const int top = number(1, SCREEN_ROWS);
    const int left = number(1, SCREEN_COLUMNS);
    // Drawn from top and left onwards, so a panel is never empty, though it may be a single cell.
    const int bottom = number(top, SCREEN_ROWS);
    const int right = number(left, SCREEN_COLUMNS);
    const Cell fill = cell();
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) screen.setCell(row, column, fill);
    }
  }
  // The bottom row's end, where a terminal that wraps at once would scroll.
  void corner(Screen& screen) {
    screen.setCell(SCREEN_ROWS, SCREEN_COLUMNS, cell());
    // The neighbour matters where the last cell is pushed into place: the glyph is written in
    // column 79, an inserted character moves it to column 80, and column 79 has to be written
    // again with its own content.
    if (number(0, 1)) screen.setCell(SCREEN_ROWS, SCREEN_COLUMNS - 1, cell());
  }
  void cursor(Screen& screen) {
    const CursorShape shapes[] = {{6, 7}, {0, 7}, {0x20, 0}};
    screen.locate(number(1, SCREEN_ROWS), number(1, SCREEN_COLUMNS));
    // Hidden one time in four.
    screen.setCursorVisible(number(0, 3) != 0);
    screen.setCursorShape(shapes[number(0, 2)]);
  }
  // What another program might leave: text anywhere, attributes on, the cursor moved.
  std::string garbage() {
    const std::string place = std::to_string(number(1, 25)) + ";" + std::to_string(number(1, 80));
    // Bold, blinking, reversed, red on green, and never reset. Close to column 80 the text wraps,
    // and on a terminal's last row that scrolls the screen, so the repaint cannot count on any
    // cell from before.
    return "\x1b[" + place + "H\x1b[1;5;7;31;42mgarbage\x1b[?25h";
  }

 private:
  std::mt19937 random_;
};

class RendererReadBack : public ::testing::TestWithParam<TerminalKind> {};

// Feeds each update to the emulator and compares the whole screen with the model, so a wrong move
// or a missed attribute shows up at the step that caused it.
TEST_P(RendererReadBack, TerminalShowsTheModelAfterEveryUpdate) {
  const TerminalKind& kind = GetParam();
  Drawing drawing(kind);
  Screen& screen = drawing.screen;
  EmulatedTerminal terminal(kind.rows, kind.columns);
  Scribbler scribbler(20240611);
  // The second draw must be empty: the renderer has to know that the terminal is up to date. Its
  // bytes are not fed to the emulator, and just the screen comparison decides the result.
  const auto update = [&](const std::string& step) {
    terminal.feed(drawing.renderer.draw(terminal.rows(), terminal.columns()));
    const std::string wrong = differences(terminal, drawing);
    EXPECT_EQ(wrong, "") << "after " << step;
    EXPECT_EQ(printableBytes(drawing.renderer.draw(terminal.rows(), terminal.columns())), "")
        << "sent again with nothing changed, after " << step;
    return wrong.empty();
  };
  update("the first draw");
  drawTypicalScreen(screen);
  update("the typical screen");
  drawProbePattern(screen);
  update("the test pattern");
  // The steps share one terminal and one renderer, so each update starts from the state that the
  // earlier ones left behind.
  for (int step = 0; step < 150; ++step) {
    std::string what;
    switch (scribbler.number(0, 7)) {
      case 0:
        scribbler.cells(screen);
        what = "single cells";
        break;
      case 1:
        scribbler.run(screen);
        what = "a run of text";
        break;
      case 2:
        scribbler.panel(screen);
        what = "a panel";
        break;
      case 3:
        scribbler.corner(screen);
        what = "the bottom right corner";
        break;
      case 4:
        scribbler.cursor(screen);
        what = "a cursor change";
        break;
      case 5:
        // Goes to the terminal but not to the model.
        terminal.feed(scribbler.garbage());
        // Without this the renderer would go by its record of what it last sent, and would leave
        // the foreign text standing.
        drawing.renderer.invalidate();
        what = "another program's output";
        break;
      case 6: {
        // Larger, then too small (the notice), then as the test began.
        terminal.resize(kind.rows + 2, kind.columns + 3);
        scribbler.cells(screen);
        update("growing");
        terminal.resize(SCREEN_ROWS - 1, SCREEN_COLUMNS);
        // Not through update(): the terminal now shows the notice instead of the model, so a
        // comparison of cells would fail.
        terminal.feed(drawing.renderer.draw(terminal.rows(), terminal.columns()));
        EXPECT_NE(terminal.rowText(11).find("This terminal is 80 columns by 24 rows."), std::string::npos)
            << terminal.rowText(11);
        // Nothing is drawn here. The update after the switch has to replace the notice with the
        // full screen.
        terminal.resize(kind.rows, kind.columns);
        what = "a resize";
        break;
      }
      default:
        scribbler.run(screen);
        scribbler.cursor(screen);
        what = "text and a cursor change";
        break;
    }
    // Stops at the first mismatch, since the steps after it would mostly report the same wrong
    // cells again.
    if (!update("step " + std::to_string(step) + ", " + what)) break;
  }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. The ansi entry wraps at once as it stands and needs no adjustment.
INSTANTIATE_TEST_SUITE_P(Terminals, RendererReadBack,
                         ::testing::Values(TerminalKind{"SixteenColours", "xterm-256color", nullptr},
                                           TerminalKind{"SixteenColoursWider", "xterm-256color", nullptr, 27, 83},
                                           TerminalKind{"EightColours", "xterm", nullptr},
                                           TerminalKind{"IndexedColours", "xterm-256color", indexedColours},
                                           TerminalKind{"PcNumberedColours", "xterm", pcNumberedColours},
                                           TerminalKind{"MonochromeAdapter", "xterm-256color", nullptr, 25, 80, true},
                                           TerminalKind{"NoColours", "vt100", nullptr},
                                           TerminalKind{"Console", "linux", nullptr},
                                           TerminalKind{"WrapsAtOnceMarginsOff", "xterm-256color", wrapsAtOnce},
                                           TerminalKind{"WrapsAtOnceInserting", "ansi", nullptr}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --- the bytes of small updates ---

struct Step {
  // One change to the model and the exact bytes that the next draw must send for it.
  std::function<void(Screen&)> change;
  std::string bytes;
};

// The steps of a case run on the same Drawing, so the bytes of each depend on where the previous
// one left the cursor and the colours.
struct BytesCase {
  const char* what;
  TerminalKind kind;
  std::vector<Step> steps;
};

// The name is empty because it is used just to name the read-back tests.
TerminalKind xterm16() { return {"", "xterm-256color", nullptr}; }

std::function<void(Screen&)> put(int row, int column, std::string_view text, uint8_t attribute) {
  // The text is copied into the function, which runs later than this call. Each byte becomes one
  // cell, with no wrapping at the last column.
  return [=, text = std::string(text)](Screen& screen) {
    for (size_t i = 0; i < text.size(); ++i) {
      screen.setCell(row, column + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), attribute});
    }
  };
}

// After a blank screen in light grey on black, its cursor hidden.
const BytesCase BYTES_CASES[] = {
    {"nothing changed sends nothing", xterm16(), {{[](Screen&) {}, ""}}},
    {"a run of cells is one move and one change of colours",
     xterm16(),
     {{put(3, 5, "ABC", 0x1E), "\x1b[3;5H\x1b[93;44mABC"}}},
    {"cells already in the current colours are written over rather than jumped",
     xterm16(),
     {{put(3, 5, "ABCDE", 0x1E), "\x1b[3;5H\x1b[93;44mABCDE"},
      {[](Screen& screen) {
         // ABCDE in columns 5 to 9 left the cursor in column 10. Five back is column 5; after X,
         // sending B and C again takes two bytes where a move would take four, and then Y follows
         // in column 8.
         put(3, 5, "X", 0x1E)(screen);
         put(3, 8, "Y", 0x1E)(screen);
       },
       "\x1b[5DXBCY"}}},
    {"a run goes on at the start of the next row",
     xterm16(),
     {{[](Screen& screen) {
         // The xterm keeps its cursor in column 80 after the A, so a carriage return and a line
         // feed reach row 6, column 1. Attribute 0x07 is already set, so no colours are sent.
         put(5, 80, "A", 0x07)(screen);
         put(6, 1, "B", 0x07)(screen);
       },
       "\x1b[5;80HA\r\nB"}}},
    {"one cell changed twice: back over it and the new glyph",
     xterm16(),
     {{put(12, 40, "A", 0x3F), "\x1b[12;40H\x1b[97;46mA"}, {put(12, 40, "B", 0x3F), "\bB"}}},
    {"blink is added, and taken off by a reset that sets the colours again",
     xterm16(),
     {{put(1, 1, "A", 0x87), "\x1b[H\x1b[5mA"}, {put(1, 2, "B", 0x07), "\x1b[0;37;40mB"}}},
    {"the cursor shows where the model has it, in its shape, each change sent once",
     xterm16(),
     {{[](Screen& screen) {
         // The cursor is put in place before it is shown, and its shape comes last.
         screen.locate(10, 20);
         screen.setCursorVisible(true);
       },
       "\x1b[10;20H\x1b[?12l\x1b[?25h\x1b[3 q"},
      // Over a blank in the current colours the cursor moves by writing the blank again.
      {[](Screen& screen) { screen.locate(10, 21); }, " "},
      {[](Screen& screen) {
         // Neither the position nor the visibility changed, so the shape goes alone.
         screen.setCursorShape(CursorShape{0, 7});
       },
       "\x1b[1 q"},
      {[](Screen& screen) { screen.setCursorVisible(false); }, "\x1b[?25l"}}},
    {"eight colours: bright is bold, dark again a reset",
     {"", "xterm", nullptr},
     {{put(1, 1, "A", 0x0F), "\x1b[H\x1b[1mA"}, {put(1, 2, "B", 0x07), "\x1b[0;37;40mB"}}},
    {"colours that are not the ANSI forms go as the entry's strings",
     {"", "xterm-256color", indexedColours},
     {{put(1, 1, "A", 0x1E), "\x1b[H\x1b[38;5;11m\x1b[48;5;4mA"},
      {put(1, 2, "B", 0x9E), "\x1b[5mB"},
      {put(1, 3, "C", 0x1E), "\x1b(B\x1b[m\x1b[38;5;11m\x1b[48;5;4mC"}}},
    {"no colours: a light background is reverse video",
     {"", "vt100", nullptr},
     {{put(1, 1, "A", 0x70), "\x1b[H\x1b[7mA"}, {put(1, 2, "B", 0x07), "\x1b[0mB"}}},
    {"wrapping at once: the last cell goes in with the margins off",
     {"", "xterm-256color", wrapsAtOnce},
     {{put(25, 80, "Z", 0x07), "\x1b[25;80H\x1b[?7lZ\x1b[?7h"}}},
    {"wrapping at once: where the cursor went after the last column is not known",
     {"", "ansi", nullptr},
     {{[](Screen& screen) {
         // The first draw left the cursor in column 80, so moving to row 5 is enough for the A.
         // That write wraps at once, so the B is addressed by row and column instead of with a
         // carriage return and a line feed.
         put(5, 80, "A", 0x07)(screen);
         put(6, 1, "B", 0x07)(screen);
       },
       "\x1b[5dA\x1b[6;1HB"}}},
    {"wrapping at once, no margins to turn off: the last cell is pushed into place",
     {"", "ansi", nullptr},
     {{put(25, 80, "Z", 0x07), "\x1b[DZ\x1b[D\x1b[1@ "}}},
};

// A pseudo-terminal read ends anywhere, inside a character's UTF-8 bytes too; what the
// emulator shows must not depend on where.
TEST(EmulatedTerminalFeed, BytesCutInsideACharacterShowWhatTheyShowWhole) {
  // Without colours the stream is mostly glyphs, and the typical screen has many beyond ASCII.
  Drawing drawing(TerminalKind{"NoColours", "vt100", nullptr});
  drawTypicalScreen(drawing.screen);
  const std::string bytes = drawing.renderer.draw(SCREEN_ROWS, SCREEN_COLUMNS);
  const auto shown = [](const EmulatedTerminal& terminal) {
    std::string rows;
    for (int row = 1; row <= SCREEN_ROWS; ++row) rows += terminal.rowText(row) + "\n";
    return rows;
  };
  EmulatedTerminal whole(SCREEN_ROWS, SCREEN_COLUMNS);
  whole.feed(bytes);
  // Makes sure that there are characters to cut: with ASCII alone the loop below would skip every
  // position and pass. Three glyphs of three bytes make the nine.
  ASSERT_EQ(whole.rowText(2).substr(0, 9), "\u2591\u2591\u2591") << "the backdrop, three bytes a glyph";
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    // A cut is of use where the second part begins with a continuation byte. U+2591 is E2 96 91,
    // so the cuts before 96 and before 91 are tried and the one before E2 is skipped.
    if ((static_cast<uint8_t>(bytes[cut]) & 0xC0) != 0x80) continue;  // not inside a character
    EmulatedTerminal twoReads(SCREEN_ROWS, SCREEN_COLUMNS);
    twoReads.feed(std::string_view(bytes).substr(0, cut));
    twoReads.feed(std::string_view(bytes).substr(cut));
    ASSERT_EQ(shown(twoReads), shown(whole)) << "cut after byte " << cut;
  }
}

TEST(RendererBytes, SmallUpdatesSendOnlyWhatChanged) {
  for (const auto& test : BYTES_CASES) {
    SCOPED_TRACE(test.what);
    Drawing drawing(test.kind);
    drawing.screen.setCursorVisible(false);
    // This draw's bytes are dropped. It brings the renderer to the state that the expected bytes
    // start from.
    drawing.renderer.draw(SCREEN_ROWS, SCREEN_COLUMNS);
    for (const auto& step : test.steps) {
      step.change(drawing.screen);
      // Both sides are made printable, so a failure shows \e rather than raw escapes. What the
      // bytes do on a terminal is left to the read-back tests.
      EXPECT_EQ(printableBytes(drawing.renderer.draw(SCREEN_ROWS, SCREEN_COLUMNS)), printableBytes(step.bytes));
    }
  }
}

TEST(RendererBytes, RepaintAfterTheTerminalWasLentStartsFromPlainAttributesOnAClearedScreen) {
  Drawing drawing(xterm16());
  drawing.screen.setCursorVisible(false);
  drawing.renderer.draw(SCREEN_ROWS, SCREEN_COLUMNS);
  // From here the renderer may assume nothing about the terminal, so the next draw sends the whole
  // screen although the model has not changed.
  drawing.renderer.invalidate();
  const std::string bytes = drawing.renderer.draw(SCREEN_ROWS, SCREEN_COLUMNS);
  // The attributes are reset before the screen is cleared, because an xterm clears with the
  // background colour in force. A blank cell is one byte, so 25 * 80 + 24 * 2 = 2048 bytes follow
  // this start.
  const std::string start = "\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[37;40m";
  EXPECT_EQ(printableBytes(bytes.substr(0, start.size())), printableBytes(start));
  // Then every cell, rows joined by a carriage return and a line feed, nothing more.
  EXPECT_EQ(bytes.size(), start.size() + SCREEN_ROWS * SCREEN_COLUMNS + (SCREEN_ROWS - 1) * 2);
}

}  // namespace
}  // namespace platform
