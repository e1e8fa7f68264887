#pragma once
// The drawing attributes a terminal is in, and the bytes that change them. Where the
// entry's colour and attribute strings are the ANSI ones, a change is one SGR sequence
// holding only the parameters that change; otherwise the entry's strings go one by one.

#include <string>

#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_colours.h"

namespace platform {

// How many colours the entry's strings can set.
ColourDepth colourDepthOf(const TerminalCapabilities& capabilities);

class AttributeState {
 public:
  AttributeState(const TerminalCapabilities& capabilities, ColourDepth depth);

  // `look` as far as this terminal shows it: attributes it has no string for, or cannot
  // show beside colours, are left out.
  TerminalLook showable(TerminalLook look) const;

  // Not known, as at the start and after another program had the terminal: the next
  // change sets everything.
  void forget() { known_ = Known::Nothing; }
  // No attributes and the terminal's own colours.
  void setPlain(std::string& out);
  void set(std::string& out, TerminalLook look);
  // Whether glyphs written now show in `look`.
  bool shows(TerminalLook look) const;
  // On a terminal whose cursor must not move with attributes on, takes them off.
  void prepareMove(std::string& out);

 private:
  enum class Known { Nothing, Plain, Look };

  void setCombined(std::string& out, const TerminalLook& look, bool reset) const;
  void setOneByOne(std::string& out, const TerminalLook& look, bool reset) const;
  std::string foreground(int colour) const;
  std::string background(int colour) const;

  TerminalCapabilities capabilities_;
  ColourDepth depth_;
  bool ansiNumbers_;  // setaf and setab rather than setf and setb
  bool combined_;     // changes go as one ANSI sequence
  Known known_ = Known::Nothing;
  TerminalLook look_{};
};

}  // namespace platform
