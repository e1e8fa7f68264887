#include "arclist/line_kind.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arclist {
namespace {

struct SkipMarker {
  std::string_view text;
  LineKind decides;
};

// In the order they are tested: the first one found decides.
constexpr std::array<SkipMarker, 11> SKIP_MARKERS = {{
    {"\x0C", LineKind::Skipped},
    {",", LineKind::Skipped},
    {"Range", LineKind::Skipped},
    {"Flght", LineKind::Skipped},
    {"-----", LineKind::Skipped},
    {"Hits", LineKind::Skipped},
    {"High", LineKind::Skipped},
    {">>>", LineKind::Skipped},
    {"Remarks", LineKind::Remarks},
    {"=", LineKind::Skipped},
    {"End", LineKind::Skipped},
}};
constexpr size_t NO_MARKER = SKIP_MARKERS.size();
constexpr uint8_t LF = 10;

// For each byte, the markers (as bits, by their place above) that begin with it.
constexpr std::array<uint16_t, 256> MARKERS_BEGINNING = [] {
  std::array<uint16_t, 256> beginning{};
  for (size_t m = 0; m < SKIP_MARKERS.size(); ++m) {
    beginning[static_cast<uint8_t>(SKIP_MARKERS[m].text[0])] |= static_cast<uint16_t>(1u << m);
  }
  return beginning;
}();

// The bytes a search stops at: those markers begin with, each once, and LF.
constexpr size_t SEARCHED_COUNT = [] {
  size_t count = 1;
  for (const uint16_t markers : MARKERS_BEGINNING) count += markers != 0 ? 1 : 0;
  return count;
}();
constexpr std::array<uint8_t, SEARCHED_COUNT> SEARCHED = [] {
  std::array<uint8_t, SEARCHED_COUNT> bytes{};
  size_t count = 0;
  bytes[count++] = LF;
  for (size_t code = 0; code < MARKERS_BEGINNING.size(); ++code) {
    if (MARKERS_BEGINNING[code] != 0) bytes[count++] = static_cast<uint8_t>(code);
  }
  return bytes;
}();
static_assert(MARKERS_BEGINNING[LF] == 0 && MARKERS_BEGINNING[0] == 0);

// Whether `marker`, whose first byte is the one at `at`, stands there whole.
bool markerAt(std::string_view text, size_t at, std::string_view marker) {
  if (text.size() - at < marker.size()) return false;
  for (size_t i = 1; i < marker.size(); ++i) {
    if (text[at + i] != marker[i]) return false;
  }
  return true;
}

// The earliest marker, in their order, that begins at `at` and stands there whole, if it
// comes before `earliest`. No marker holds a CR or LF, so none is found across lines.
[[gnu::always_inline]] inline size_t earlierMarkerAt(std::string_view text, size_t at, size_t earliest) {
  for (unsigned candidates = MARKERS_BEGINNING[static_cast<uint8_t>(text[at])]; candidates != 0;
       candidates &= candidates - 1) {
    const auto marker = static_cast<size_t>(std::countr_zero(candidates));
    if (marker < earliest && markerAt(text, at, SKIP_MARKERS[marker].text)) earliest = marker;
  }
  return earliest;
}

LineKind kindOf(size_t earliest) { return earliest == NO_MARKER ? LineKind::Data : SKIP_MARKERS[earliest].decides; }

// Calls `hit(at)` for each place in `text`, in order, where a marker may begin or an LF
// stands, until it returns false. They are found 16 bytes at a time: a data line holds
// few of them.
template <class Hit>
void forEachStop(std::string_view text, Hit hit) {
  size_t at = 0;
#if defined(__SSE2__)
  __m128i searched[SEARCHED_COUNT];
  for (size_t i = 0; i < SEARCHED_COUNT; ++i) searched[i] = _mm_set1_epi8(static_cast<char>(SEARCHED[i]));
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    __m128i hits = _mm_setzero_si128();
#pragma GCC unroll 16
    for (const __m128i& byte : searched) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, byte));
    for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(hits)); bits != 0; bits &= bits - 1) {
      if (!hit(at + static_cast<size_t>(std::countr_zero(bits)))) return;
    }
  }
#endif
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<uint8_t>(text[at]);
    if ((byte == LF || MARKERS_BEGINNING[byte] != 0) && !hit(at)) return;
  }
}

}  // namespace

LineKind classifyLine(std::string_view line) {
  if (line.empty()) return LineKind::Skipped;
  size_t earliest = NO_MARKER;
  forEachStop(line, [&](size_t at) {
    if (line[at] != LF) earliest = earlierMarkerAt(line, at, earliest);
    return earliest > 0;
  });
  return kindOf(earliest);
}

size_t classifyWholeLines(std::string_view lines, std::span<ClassifiedLine> out, size_t& consumed) {
  size_t count = 0;
  size_t start = 0;
  size_t earliest = NO_MARKER;
  forEachStop(lines, [&](size_t at) {
    if (lines[at] != LF) {
      if (earliest > 0) earliest = earlierMarkerAt(lines, at, earliest);
      return true;
    }
    // The line ends with the CR before this LF; CR LF alone is an empty line.
    out[count++] = ClassifiedLine{start, at == start + 1 ? LineKind::Skipped : kindOf(earliest)};
    start = at + 1;
    earliest = NO_MARKER;
    return count < out.size();
  });
  consumed = start;
  return count;
}

}  // namespace arclist
