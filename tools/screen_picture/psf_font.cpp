/*
 * Parses PSF console fonts of version 1 and 2 into one PsfFont form. parsePsfFont picks the
 * version by the magic bytes, and the version's reader takes the header, then the bitmaps, then
 * the optional table of characters. They all draw on one FontBytes cursor, so the reads must stay
 * in file order. Any shortfall or impossible header throws a PictureError naming the font.
 */
#include "tools/screen_picture/psf_font.h"

#include "platform/cp437.h"
#include "tools/screen_picture/picture_error.h"

namespace tools {
namespace {

constexpr uint8_t PSF1_MAGIC[] = {0x36, 0x04};
constexpr uint8_t PSF1_512_GLYPHS = 0x01;
constexpr uint8_t PSF1_HAS_TABLE = 0x02;
constexpr uint8_t PSF1_HAS_SEQUENCES = 0x04;
constexpr uint16_t PSF1_SEQUENCE_START = 0xFFFE;
constexpr uint16_t PSF1_GLYPH_END = 0xFFFF;

constexpr uint8_t PSF2_MAGIC[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t PSF2_HAS_TABLE = 0x01;
constexpr uint8_t PSF2_SEQUENCE_START = 0xFE;
constexpr uint8_t PSF2_GLYPH_END = 0xFF;
constexpr size_t PSF2_HEADER_BYTES = 32;
// These limits keep the size sums small: at most 65536 glyphs of 64 rows by 8 bytes, or 33554432
// bytes, which fits 32 bits.
constexpr uint32_t MOST_GLYPHS = 65536;
constexpr uint32_t LARGEST_GLYPH_SIDE = 64;

// Reads a font file front to back, failing with the file's name where it runs short.
class FontBytes {
 public:
  // The bytes are only viewed, so the caller's buffer must outlive this object; the name is
  // copied.
  FontBytes(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw PictureError("the console font " + name_ + " " + problem);
  }
  bool startsWith(const uint8_t* magic, size_t size) const {
    return bytes_.size() >= size &&
           bytes_.substr(0, size) == std::string_view(reinterpret_cast<const char*>(magic), size);
  }
  bool atEnd() const { return position_ >= bytes_.size(); }
  void seek(size_t position) {
    // A position equal to the size is allowed and means the end; the next read then fails.
    if (position > bytes_.size()) fail("is cut short");
    position_ = position;
  }
  uint8_t byte() {
    if (atEnd()) fail("is cut short");
    return static_cast<uint8_t>(bytes_[position_++]);
  }
  uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
  uint32_t dword() { return static_cast<uint32_t>(word()) | (static_cast<uint32_t>(word()) << 16); }
  std::vector<uint8_t> take(size_t count) {
    // position_ never passes the size, so the subtraction cannot wrap, whereas adding a huge count
    // to position_ could.
    if (bytes_.size() - position_ < count) fail("is cut short");
    const auto* start = reinterpret_cast<const uint8_t*>(bytes_.data() + position_);
    position_ += count;
    return std::vector<uint8_t>(start, start + count);
  }

 private:
  std::string_view bytes_;
  std::string name_;
  size_t position_ = 0;
};

// Version 1: 16-bit characters, each glyph's list ended by FFFF, sequences after FFFE.
void readPsf1Table(FontBytes& in, PsfFont& font) {
  font.characters.resize(static_cast<size_t>(font.glyphCount()));
  for (auto& characters : font.characters) {
    bool inSequences = false;
    for (uint16_t value = in.word(); value != PSF1_GLYPH_END; value = in.word()) {
      // Once set, the flag lasts to the end of the glyph's list, so sequences are read past but
      // not kept: 0041 FFFE 0041 0301 FFFF leaves only 0041.
      if (value == PSF1_SEQUENCE_START) inSequences = true;
      if (!inSequences) characters.push_back(value);
    }
  }
}

// Version 2: characters in UTF-8, each glyph's list ended by FF, sequences after FE.
void readPsf2Table(FontBytes& in, PsfFont& font) {
  font.characters.resize(static_cast<size_t>(font.glyphCount()));
  for (auto& characters : font.characters) {
    std::string utf8;
    bool inSequences = false;
    // The bytes FE and FF never occur in UTF-8, so the markers can be told apart from characters
    // byte by byte; decoding waits until the glyph's list is complete.
    for (uint8_t value = in.byte(); value != PSF2_GLYPH_END; value = in.byte()) {
      if (value == PSF2_SEQUENCE_START) inSequences = true;
      if (!inSequences) utf8 += static_cast<char>(value);
    }
    for (const char32_t character : platform::utf8ToUnicode(utf8)) characters.push_back(character);
  }
}

PsfFont readPsf1(FontBytes& in) {
  in.seek(2);
  const uint8_t mode = in.byte();
  PsfFont font;
  font.width = 8;
  font.bytesPerRow = 1;
  font.height = in.byte();
  if (font.height == 0) in.fail("has glyphs of no height");
  const size_t glyphs = (mode & PSF1_512_GLYPHS) ? 512 : 256;
  // A row is one byte in this version, so 256 glyphs of height 16 take 4096 bytes.
  font.bitmaps = in.take(glyphs * static_cast<size_t>(font.height));
  if (mode & (PSF1_HAS_TABLE | PSF1_HAS_SEQUENCES)) readPsf1Table(in, font);
  return font;
}

PsfFont readPsf2(FontBytes& in) {
  in.seek(sizeof PSF2_MAGIC);
  in.dword();  // the version: 0 is the only one there is
  const uint32_t headerBytes = in.dword();
  const uint32_t flags = in.dword();
  const uint32_t glyphs = in.dword();
  const uint32_t glyphBytes = in.dword();
  const uint32_t height = in.dword();
  const uint32_t width = in.dword();
  if (headerBytes < PSF2_HEADER_BYTES || glyphs == 0 || glyphs > MOST_GLYPHS || width == 0 ||
      width > LARGEST_GLYPH_SIDE || height == 0 || height > LARGEST_GLYPH_SIDE) {
    in.fail("has a header no console font has");
  }
  PsfFont font;
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  // Rows are rounded up to whole bytes: a width of 8 gives 1, a width of 9 gives 2.
  font.bytesPerRow = static_cast<int>((width + 7) / 8);
  if (glyphBytes != static_cast<uint32_t>(font.height * font.bytesPerRow)) in.fail("has glyphs of the wrong size");
  // The bitmaps start where the header says it ends, which may be beyond the 32 bytes known here.
  in.seek(headerBytes);
  font.bitmaps = in.take(static_cast<size_t>(glyphs) * glyphBytes);
  if (flags & PSF2_HAS_TABLE) readPsf2Table(in, font);
  return font;
}

}  // namespace

const uint8_t* PsfFont::row(int glyph, int rowIndex) const {
  // Nothing is checked here, so the caller must keep both numbers in range. In an 8x16 font, row 3
  // of glyph 2 lies at (2 * 16 + 3) * 1 = 35.
  return bitmaps.data() + (static_cast<size_t>(glyph) * height + rowIndex) * bytesPerRow;
}

PsfFont parsePsfFont(std::string_view bytes, const std::string& name) {
  FontBytes in(bytes, name);
  if (in.startsWith(PSF1_MAGIC, sizeof PSF1_MAGIC)) return readPsf1(in);
  if (in.startsWith(PSF2_MAGIC, sizeof PSF2_MAGIC)) return readPsf2(in);
  in.fail("is not a PSF font");
}

}  // namespace tools
