// The terminal machine run on a pseudo-terminal, its output read back cell by cell
// through libvterm and compared with the screen model.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vterm.h>

#include <algorithm>
#include <sstream>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/terminal/tests/probe_pattern.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/screen_reader.h"

namespace platform {
namespace {

// PC colour number to the ANSI colour index a terminal should show, written out here
// rather than taken from the code under test.
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Shown {
  int foreground;
  int background;
  bool bold;
  bool blink;
};

// What an xterm-like terminal shows for an attribute: default colours count as the light
// grey on black that ncurses is told they are.
Shown expectedLook(uint8_t attribute, bool sixteenColours) {
  const int fore = foregroundOf(attribute);
  const int back = backgroundOf(attribute);
  const bool bright = fore >= 8;
  if (sixteenColours) return {ANSI_OF_PC[fore & 7] + (bright ? 8 : 0), ANSI_OF_PC[back], false, blinkOf(attribute)};
  return {ANSI_OF_PC[fore & 7], ANSI_OF_PC[back], bright, blinkOf(attribute)};
}

Shown shownLook(const EmulatedCell& cell) {
  return {cell.foreground < 0 ? 7 : cell.foreground, cell.background < 0 ? 0 : cell.background, cell.bold, cell.blink};
}

// Every difference between the model and the emulated terminal, one line each.
std::string differences(const PtyTerminal& terminal, const Screen& model, bool sixteenColours) {
  std::ostringstream out;
  int count = 0;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const Cell cell = model.cell(row, column);
      const EmulatedCell shown = terminal.cell(row, column);
      const Shown want = expectedLook(cell.attribute, sixteenColours);
      const Shown got = shownLook(shown);
      const bool same = shown.character == cp437Glyph(cell.character) && want.foreground == got.foreground &&
                        want.background == got.background && want.bold == got.bold && want.blink == got.blink &&
                        !shown.reverse && !shown.underline;
      if (same) continue;
      if (++count <= 20) {
        out << "(" << row << "," << column << ") code " << int{cell.character} << " attribute " << int{cell.attribute}
            << ": shows U+" << std::hex << static_cast<uint32_t>(shown.character) << std::dec << " fg "
            << got.foreground << " bg " << got.background << (got.bold ? " bold" : "") << (got.blink ? " blink" : "")
            << (shown.reverse ? " reverse" : "") << "; wants fg " << want.foreground << " bg " << want.background
            << (want.bold ? " bold" : "") << (want.blink ? " blink" : "") << "\n";
      }
    }
  }
  if (count > 20) out << "... " << count << " cells differ\n";
  return out.str();
}

Screen patternModel() {
  Screen model;
  drawProbePattern(model);
  return model;
}

struct TerminalType {
  const char* term;
  bool sixteenColours;
};

class PatternRendering : public ::testing::TestWithParam<TerminalType> {};

TEST_P(PatternRendering, EveryCodeAndColourPairShowsAsTheModelHasIt) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE,
                       PtyOptions{{"pattern"}, {{"TERM", GetParam().term}}, "", 25, 80, std::nullopt});
  const Screen model = patternModel();
  const bool sixteen = GetParam().sixteenColours;
  const bool matched = terminal.waitFor([&] { return differences(terminal, model, sixteen).empty(); });
  EXPECT_TRUE(matched) << differences(terminal, model, sixteen);
  EXPECT_FALSE(terminal.cursorVisible());
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PatternRendering,
                         ::testing::Values(TerminalType{"xterm-256color", true}, TerminalType{"xterm", false}),
                         [](const auto& instance) {
                           return instance.param.sixteenColours ? "SixteenColours" : "EightColours";
                         });

// The notice stands in the middle and says what the program waits for; keys typed while it
// shows are dropped, since nobody can see what they would answer.
TEST(TerminalRendering, TooSmallTerminalShowsNoticeAndIgnoresKeysUntilItGrows) {
  PtyOptions options{{"pattern"}, {}, "", 25, 80, std::nullopt};
  options.rows = 20;
  options.columns = 60;
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, options);
  const std::vector<std::string> notice = {
      "          This terminal is 60 columns by 20 rows.",
      "          The program goes on when the terminal is",
      "              at least 80 columns by 25 rows.",
      "                Keys are ignored until then.",
  };
  const auto shown = [&](int top, const std::vector<std::string>& lines) {
    for (size_t line = 0; line < lines.size(); ++line) {
      if (trimEnd(terminal.rowText(top + static_cast<int>(line))) != lines[line]) return false;
    }
    return trimEnd(terminal.rowText(top - 1)).empty() && trimEnd(terminal.rowText(top + 4)).empty();
  };
  ASSERT_TRUE(terminal.waitFor([&] { return shown(9, notice); })) << terminal.rowText(9) << "\n"
                                                                  << terminal.rowText(10);
  terminal.send("Q");
  EXPECT_FALSE(terminal.waitExit(300).has_value()) << "a key reached the program behind the notice";
  terminal.resize(24, 100);
  EXPECT_TRUE(terminal.waitFor([&] {
    return trimEnd(terminal.rowText(11)) == std::string(30, ' ') + "This terminal is 100 columns by 24 rows.";
  })) << terminal.rowText(11);
  terminal.resize(30, 100);
  const Screen model = patternModel();
  EXPECT_TRUE(terminal.waitFor([&] { return differences(terminal, model, true).empty(); }))
      << differences(terminal, model, true);
  // Beyond the PC's screen the terminal stays blank.
  EXPECT_EQ(terminal.rowText(26), std::string(100, ' '));
  EXPECT_EQ(terminal.cell(5, 90).character, U' ');
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

// A terminal may rewrap or lose its lines when its size changes: after a resize every
// cell is drawn again, and what lies beyond the PC's screen is blank.
TEST(TerminalRendering, ResizeRepaintsWhatTheTerminalMayHaveLost) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"pattern"}, {}, "", 25, 80, std::nullopt});
  const Screen model = patternModel();
  ASSERT_TRUE(terminal.waitFor([&] { return differences(terminal, model, true).empty(); }))
      << differences(terminal, model, true);
  terminal.scribble("\x1b[1;31;44m\x1b[5;5Hlost\x1b[25;78Hwrapped\x1b[m");
  terminal.resize(26, 82);
  const auto beyondIsBlank = [&] {
    return terminal.rowText(26) == std::string(82, ' ') && terminal.cell(25, 81).character == U' ' &&
           terminal.cell(25, 81).background == -1 && terminal.cell(1, 82).character == U' ';
  };
  EXPECT_TRUE(terminal.waitFor([&] { return differences(terminal, model, true).empty() && beyondIsBlank(); }))
      << differences(terminal, model, true) << "row 26: \"" << terminal.rowText(26) << "\"";
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

// Between updates the terminal keeps the attributes it has: a changed cell costs a move
// and its glyph, and attributes only where they differ.
TEST(TerminalRendering, OneCellChangeSendsTheCellAlone) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"paint"}, {}, "", 25, 80, std::nullopt});
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(1, " "); }));
  terminal.send("T");
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(25, " ESC Quit"); })) << terminal.rowText(25);
  terminal.drain(100);
  const std::pair<char32_t, std::string> changes[] = {
      {U'A', "\x1b[12;40H\x1b[97;46mA"},  // white on cyan, after the blue of the backdrop
      {U'B', "\bB"},                      // back over the glyph just written
  };
  for (const auto& change : changes) {
    // Plain names, not a structured binding: the lambda below captures the glyph.
    const char32_t glyph = change.first;
    const std::string& bytes = change.second;
    const size_t before = terminal.outputSize();
    terminal.send("O");
    EXPECT_TRUE(terminal.waitFor([&] { return terminal.cell(12, 40).character == glyph; }));
    terminal.drain(100);
    EXPECT_EQ(terminal.output().substr(before), bytes);
  }
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

// Without colours the PC's light-on-dark stays readable: a light background is reverse
// video, a bright foreground bold, and a bright colour on the ground of white text, as a
// highlight is, reverse as well.
TEST(TerminalRendering, TerminalWithoutColoursShowsLightDarkAndHighlightsApart) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"paint"}, {{"TERM", "vt100"}}, "", 25, 80, std::nullopt});
  terminal.drain(100);
  terminal.send("T");
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(25, " ESC Quit"); })) << terminal.rowText(25);
  struct Expected {
    int row, column;
    char32_t character;
    bool bold, reverse;
  };
  const Expected cells[] = {
      {1, 30, U'R', false, true},       // black on light grey: the title bar
      {2, 1, U'\u2591', false, false},  // light grey on blue: the backdrop
      {8, 20, U'T', true, false},       // white on cyan: the panel
      {10, 21, U'1', true, true},       // yellow on cyan: a table number in the panel
      {16, 20, U'T', true, true},       // light green on cyan: the prompt
      {7, 65, U'\u2591', true, false},  // dark grey on black: the shadow
      {25, 2, U'E', true, true},        // yellow on red: the key line
  };
  for (const auto& want : cells) {
    const EmulatedCell shown = terminal.cell(want.row, want.column);
    EXPECT_EQ(shown.character, want.character) << "(" << want.row << "," << want.column << ")";
    EXPECT_EQ(shown.bold, want.bold) << "(" << want.row << "," << want.column << ")";
    EXPECT_EQ(shown.reverse, want.reverse) << "(" << want.row << "," << want.column << ")";
    EXPECT_EQ(shown.foreground, -1) << "(" << want.row << "," << want.column << ")";
    EXPECT_EQ(shown.background, -1) << "(" << want.row << "," << want.column << ")";
  }
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

// A locale without the glyphs gets plain stand-ins, frames keeping their shape.
TEST(TerminalRendering, AsciiLocaleShowsStandIns) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"pattern"}, {{"LC_ALL", "C"}}, "", 25, 80, std::nullopt});
  struct Expected {
    int code;
    char32_t shown;
  };
  const Expected cells[] = {{'A', U'A'},  {0xC9, U'+'}, {0xCD, U'='}, {0xBA, U'|'}, {0xB1, U':'}, {0x01, U'?'},
                            {0x82, U'?'}, {0x00, U' '}, {0xAF, U'>'}, {0xAE, U'<'}, {0x18, U'^'}, {0x19, U'v'}};
  // The pattern has code i mod 256 in cell i.
  const auto shownAt = [&](int code) { return terminal.cell(code / SCREEN_COLUMNS + 1, code % SCREEN_COLUMNS + 1); };
  ASSERT_TRUE(terminal.waitFor([&] { return shownAt('A').character == U'A'; }));
  for (const auto& want : cells) EXPECT_EQ(shownAt(want.code).character, want.shown) << "code " << want.code;
  const std::string& output = terminal.output();
  const auto ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  EXPECT_TRUE(std::all_of(output.begin(), output.end(), ascii)) << "bytes beyond ASCII were sent";
  terminal.send("Q");
  EXPECT_EQ(terminal.waitExit(), 0);
}

TEST(TerminalKeys, KeysReachTheProgramAsPcKeys) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {}, "", 25, 80, std::nullopt});
  ASSERT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(1, "READY"); }));
  const std::pair<std::string, std::string> keys[] = {
      {"\033[A", "key 1: 0 72"}, {"\033", "key 2: 27 1"}, {"\x03", "key 3: 3 0"}, {"\xC3\xA9", "key 4: 130 0"},
      {"\033OP", "key 5: 0 59"}, {"\x7F", "key 6: 8 14"}, {"\r", "key 7: 13 28"}, {"\x1A", "key 8: 26 0"},
  };
  for (const auto& key : keys) {
    const std::string& bytes = key.first;
    const std::string& shown = key.second;
    terminal.send(bytes);
    EXPECT_TRUE(terminal.waitFor([&] { return terminal.rowStartsWith(2, shown + " "); }))
        << "sent " << bytes.size() << " bytes, row 2 shows \"" << terminal.rowText(2) << "\"";
  }
  // The cursor follows the model.
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_EQ(terminal.cursorRow(), 2);
  EXPECT_EQ(terminal.cursorColumn(), 12);
  EXPECT_EQ(terminal.cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  terminal.send("X");
  const auto status = terminal.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 7);
}

}  // namespace
}  // namespace platform
