#pragma once
// The few bytes of the BIOS data area (segment 0040h) that the programs read or write.

#include <array>
#include <cstdint>

namespace platform {

class Bios {
 public:
  static constexpr uint16_t VIDEO_MODE = 0x49;       // 3 colour text, 7 monochrome
  static constexpr uint16_t CRTC_PORT = 0x63;        // word: 3D4h colour, 3B4h monochrome
  static constexpr uint16_t RESET_FLAG = 0x72;       // word: 1234h warm, 1200h cold restart
  static constexpr uint16_t PRINTER_TIMEOUT = 0x78;  // one byte each for LPT1, LPT2, LPT3

  explicit Bios(bool monochrome = false);

  uint8_t peek(uint16_t offset) const { return data_.at(offset); }
  void poke(uint16_t offset, uint8_t value) { data_.at(offset) = value; }
  uint16_t peekWord(uint16_t offset) const;
  void pokeWord(uint16_t offset, uint16_t value);

  uint8_t videoMode() const { return peek(VIDEO_MODE); }
  bool monochrome() const { return videoMode() == 7; }
  uint8_t printerTimeout(int port) const { return peek(static_cast<uint16_t>(PRINTER_TIMEOUT + port - 1)); }
  void setPrinterTimeout(int port, uint8_t count) { poke(static_cast<uint16_t>(PRINTER_TIMEOUT + port - 1), count); }

 private:
  std::array<uint8_t, 256> data_{};
};

}  // namespace platform
