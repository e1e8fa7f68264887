#pragma once
// What a terminal type can do, as its terminfo entry says: the strings the terminal is
// sent, and the few flags and numbers that decide which of them to use. The fields carry
// the entry's own short names. Padding ("$<5>") is taken out: it only paces a slow serial
// line, and nothing here writes to one.

#include <optional>
#include <string>

namespace platform {

struct TerminalCapabilities {
  // Cursor addressing and moves; the parameterised ones count rows and columns from 0.
  std::string cup, hpa, vpa, home, cr;
  std::string cuf1, cub1, cud1, cuu1;  // one cell right, left, down, up
  std::string cuf, cub, cud, cuu;      // %p1 cells right, left, down, up
  std::string civis, cnorm;            // cursor hidden, shown
  std::string Ss, Se;                  // cursor shape (DECSCUSR, %p1) and its reset
  // Attributes and colours.
  std::string sgr0, bold, blink, rev, smul;
  std::string setaf, setab;  // colours by ANSI number
  std::string setf, setb;    // colours by the other numbering, blue as 1 and red as 4
  std::string op;            // the terminal's own colours
  int colors = 0;
  int ncv = 0;        // attributes that do not show beside colours (curses A_ bits)
  bool msgr = false;  // the cursor may move with attributes on
  // The screen.
  std::string clear, smcup, rmcup, bel;
  std::string smam, rmam;             // automatic margins on, off
  std::string ich1, ich, smir, rmir;  // inserting characters
  std::string BE, BD;                 // bracketed paste on, off
  bool am = false;                    // a glyph in the last column moves the cursor on to the next row
  bool xenl = false;                  // ... only once the next glyph comes
  int entryRows = 0;                  // lines
  int entryColumns = 0;               // cols
};

// The entry of terminal type `type`, or nothing when the database has none. Only the
// database is read: no terminal is touched.
std::optional<TerminalCapabilities> readCapabilities(const std::string& type);

// A parameterised capability with its parameters filled in.
std::string parameterised(const std::string& capability, int first, int second = 0);

}  // namespace platform
