/*
 * Turns a wanted look into the bytes that bring the terminal there from its present look, and
 * remembers the result so that the next change sends only the difference. The constructor compares
 * the entry's strings with the ANSI ones once, which settles whether set works through setCombined
 * or setOneByOne. The remembered state is right only if the bytes appended to `out` reach the
 * terminal in order; after anything else has written to it, forget is needed. Looks are expected
 * to have gone through showable, as set does not leave out what the terminal lacks.
 */
#include "platform/terminal/attribute_state.h"

namespace platform {
namespace {

// Ties an attribute's flag in a look to its string in the entry by member pointers, so that the
// loops over the table treat all attributes alike.
struct AttributeKind {
  bool TerminalLook::*flag;
  std::string TerminalCapabilities::*string;
  int sgrParameter;
  int ncvBit;  // as curses counts attributes
};

constexpr AttributeKind ATTRIBUTES[] = {
    {&TerminalLook::bold, &TerminalCapabilities::bold, 1, 0x20},
    {&TerminalLook::underline, &TerminalCapabilities::smul, 4, 0x02},
    {&TerminalLook::blink, &TerminalCapabilities::blink, 5, 0x08},
    {&TerminalLook::reverse, &TerminalCapabilities::rev, 7, 0x04},
};

std::string sgr(int parameter) { return "\x1b[" + std::to_string(parameter) + "m"; }

// Colours 8 to 15 are the bright ones, counted from 90: colour 12 gives 90 + 12 - 8 = 94.
int ansiForeground(int colour) { return colour < 8 ? 30 + colour : 90 + colour - 8; }
int ansiBackground(int colour) { return 40 + colour; }

// Checks that the entry's strings, filled in, equal byte for byte what setCombined would write; a
// single difference rules that path out. Without colours there is nothing to compare.
bool ansiColours(const TerminalCapabilities& capabilities, ColourDepth depth) {
  if (depth == ColourDepth::None) return true;
  const int foregrounds = depth == ColourDepth::Sixteen ? 16 : 8;
  for (int colour = 0; colour < foregrounds; ++colour) {
    if (parameterised(capabilities.setaf, colour) != sgr(ansiForeground(colour))) return false;
  }
  for (int colour = 0; colour < 8; ++colour) {
    if (parameterised(capabilities.setab, colour) != sgr(ansiBackground(colour))) return false;
  }
  return true;
}

bool ansiAttributes(const TerminalCapabilities& capabilities) {
  for (const auto& kind : ATTRIBUTES) {
    const std::string& string = capabilities.*kind.string;
    // An empty string is no mismatch, since showable clears the flag of such an attribute.
    if (!string.empty() && string != sgr(kind.sgrParameter)) return false;
  }
  return true;
}

// Only what SGR sets: a blank cell differs from others in its glyph alone.
TerminalLook drawingPart(TerminalLook look) {
  look.blank = false;
  return look;
}

// Colours do not count here: a new colour simply replaces the old one, while a flag can only be
// taken off by a reset.
bool dropsAttribute(const TerminalLook& from, const TerminalLook& to) {
  for (const auto& kind : ATTRIBUTES) {
    if (from.*kind.flag && !(to.*kind.flag)) return true;
  }
  return false;
}

}  // namespace

// A foreground string counts only with its partner for the background. The number of colours is
// rounded down to a known depth: 256 gives Sixteen, 4 gives None.
ColourDepth colourDepthOf(const TerminalCapabilities& capabilities) {
  const bool settable = (!capabilities.setaf.empty() && !capabilities.setab.empty()) ||
                        (!capabilities.setf.empty() && !capabilities.setb.empty());
  if (!settable) return ColourDepth::None;
  if (capabilities.colors >= 16) return ColourDepth::Sixteen;
  if (capabilities.colors >= 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

// combined_ reads ansiNumbers_, and members are initialised in the order the class declares them,
// so ansiNumbers_ has to stay declared before it.
AttributeState::AttributeState(const TerminalCapabilities& capabilities, ColourDepth depth)
    : capabilities_(capabilities), depth_(depth),
      ansiNumbers_(!capabilities.setaf.empty() && !capabilities.setab.empty()),
      combined_(ansiAttributes(capabilities) &&
                (depth == ColourDepth::None || (ansiNumbers_ && ansiColours(capabilities, depth)))) {}

// ncv masks attributes that do not go together with colours: 0x22 removes bold (0x20) and
// underline (0x02), but only when a colour depth is in use.
TerminalLook AttributeState::showable(TerminalLook look) const {
  for (const auto& kind : ATTRIBUTES) {
    // Without sgr0 an attribute, once on, could never be taken off again.
    const bool shown = !(capabilities_.*kind.string).empty() && !capabilities_.sgr0.empty() &&
                       !(depth_ != ColourDepth::None && (capabilities_.ncv & kind.ncvBit) != 0);
    if (!shown) look.*kind.flag = false;
  }
  return look;
}

void AttributeState::setPlain(std::string& out) {
  if (known_ == Known::Plain) return;
  out += capabilities_.sgr0;
  // An ANSI reset takes the colours back too; other terminals may need telling.
  if (!combined_ && depth_ != ColourDepth::None) out += capabilities_.op;
  // look_ keeps its old value and means nothing until set stores a new one; its readers test
  // known_ first.
  known_ = Known::Plain;
}

void AttributeState::set(std::string& out, TerminalLook look) {
  look = drawingPart(look);
  // Both tests are needed: after setPlain look_ may still equal the wanted look although the
  // terminal no longer shows it.
  if (known_ == Known::Look && look_ == look) return;
  // SGR can add attributes but, short of a reset, not take one away.
  const bool reset = known_ == Known::Nothing || (known_ == Known::Look && dropsAttribute(look_, look));
  if (combined_) setCombined(out, look, reset);
  else setOneByOne(out, look, reset);
  // Stored only now, because both writers above compare the new look with the old known_ and
  // look_.
  known_ = Known::Look;
  look_ = look;
}

bool AttributeState::shows(TerminalLook look) const { return known_ == Known::Look && look_ == drawingPart(look); }

void AttributeState::prepareMove(std::string& out) {
  // When nothing is known, nothing is sent, so a caller that needs a definite state has to set one
  // first.
  if (capabilities_.msgr || known_ != Known::Look) return;
  TerminalLook bare = look_;
  // Colours stay in the look. Taking off a flag forces a reset, and set then sends the colours
  // again after it.
  for (const auto& kind : ATTRIBUTES) bare.*kind.flag = false;
  set(out, bare);
}

void AttributeState::setCombined(std::string& out, const TerminalLook& look, bool reset) const {
  std::string parameters;
  const auto add = [&](int parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(parameter);
  };
  // The 0 must lead, as it cancels whatever precedes it. Going from bold 7 on 1 to the same
  // colours without bold, it wipes the colours too, so the sequence is 0;37;41.
  if (reset) add(0);
  const bool fromPlain = reset || known_ != Known::Look;
  for (const auto& kind : ATTRIBUTES) {
    if (look.*kind.flag && (fromPlain || !(look_.*kind.flag))) add(kind.sgrParameter);
  }
  if (depth_ != ColourDepth::None) {
    if (fromPlain || look.foreground != look_.foreground) add(ansiForeground(look.foreground));
    if (fromPlain || look.background != look_.background) add(ansiBackground(look.background));
  }
  // An empty list must not be written, because ESC [ m without parameters is itself a reset.
  if (!parameters.empty()) out += "\x1b[" + parameters + "m";
}

void AttributeState::setOneByOne(std::string& out, const TerminalLook& look, bool reset) const {
  if (reset) out += capabilities_.sgr0;
  // After a reset, or from the plain state, look_ is no guide to what is on, so every wanted flag
  // and both colours are sent.
  const bool fromPlain = reset || known_ != Known::Look;
  for (const auto& kind : ATTRIBUTES) {
    if (look.*kind.flag && (fromPlain || !(look_.*kind.flag))) out += capabilities_.*kind.string;
  }
  if (depth_ != ColourDepth::None) {
    if (fromPlain || look.foreground != look_.foreground) out += foreground(look.foreground);
    if (fromPlain || look.background != look_.background) out += background(look.background);
  }
}

// setf and setb count colours as the PC does; the swap from ANSI numbers is its own inverse.
std::string AttributeState::foreground(int colour) const {
  if (ansiNumbers_) return parameterised(capabilities_.setaf, colour);
  return parameterised(capabilities_.setf, ansiColour(colour));
}

std::string AttributeState::background(int colour) const {
  if (ansiNumbers_) return parameterised(capabilities_.setab, colour);
  return parameterised(capabilities_.setb, ansiColour(colour));
}

}  // namespace platform
