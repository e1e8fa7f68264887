/*
 * Sets up the emulated BIOS bytes for a colour or monochrome display and gives each printer port a
 * timeout count of 20.
 */
#include "platform/bios.h"

namespace platform {

Bios::Bios(bool monochrome) {
  poke(VIDEO_MODE, monochrome ? 7 : 3);
  pokeWord(CRTC_PORT, monochrome ? 0x3B4 : 0x3D4);
  for (int port = 1; port <= 3; ++port) setPrinterTimeout(port, 20);
}

uint16_t Bios::peekWord(uint16_t offset) const {
  return static_cast<uint16_t>(peek(offset) | (peek(static_cast<uint16_t>(offset + 1)) << 8));
}

// Low byte first: 3D4h is stored as D4h, then 03h.
void Bios::pokeWord(uint16_t offset, uint16_t value) {
  poke(offset, static_cast<uint8_t>(value & 0xFF));
  poke(static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace platform
