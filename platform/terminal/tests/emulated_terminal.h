#pragma once
// A terminal emulator (libvterm) in the test process: bytes go in as a terminal would get
// them, cells come back as it would show them.

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace platform {

struct EmulatedCell {
  char32_t character = U' ';
  int foreground = -1;  // colour index; -1 the terminal's default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  // Bytes as they come, cut anywhere: a character whose UTF-8 bytes are cut apart is
  // handed on whole, once its last byte has come.
  void feed(std::string_view bytes);
  // Changes the size and keeps what fits, as libvterm does.
  void resize(int rows, int columns);
  int rows() const;
  int columns() const;

  EmulatedCell cell(int row, int column) const;  // 1-based
  std::string rowText(int row) const;            // UTF-8, trailing blanks kept
  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const { return cursorVisible_; }
  int cursorShape() const { return cursorShape_; }
  int bells() const { return bells_; }

  struct Callbacks;

 private:
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string incomplete_;  // the start of a UTF-8 character whose other bytes are to come
  int bells_ = 0;
  bool cursorVisible_ = true;
  int cursorShape_ = 0;
};

}  // namespace platform
