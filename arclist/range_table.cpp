#include "arclist/range_table.h"

#include <array>
#include <bit>

#include "platform/runtime_failure.h"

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

// For each byte, the markers (as bits, by their place above) that begin with it.
constexpr std::array<uint16_t, 256> MARKERS_BEGINNING = [] {
  std::array<uint16_t, 256> beginning{};
  for (size_t m = 0; m < SKIP_MARKERS.size(); ++m) {
    beginning[static_cast<uint8_t>(SKIP_MARKERS[m].text[0])] |= static_cast<uint16_t>(1u << m);
  }
  return beginning;
}();

// Whether `marker`, whose first byte is the one at `at`, stands there whole.
bool markerAt(std::string_view line, size_t at, std::string_view marker) {
  if (line.size() - at < marker.size()) return false;
  for (size_t i = 1; i < marker.size(); ++i) {
    if (line[at + i] != marker[i]) return false;
  }
  return true;
}

std::unique_ptr<console::LineReader> openTable(platform::Dos& dos, const std::string& name) {
  auto reader = std::make_unique<console::LineReader>(dos);
  const platform::DosError error = reader->open(name);
  if (error != platform::DosError::None) throw platform::RuntimeFailure(error, name);
  return reader;
}

void indexDataLines(console::LineReader& reader, RangeTableView& view) {
  std::string_view line;
  for (;;) {
    const uint32_t position = reader.position() + 1;
    if (!reader.readLineView(line)) break;
    const LineKind kind = classifyLine(line);
    if (kind == LineKind::Remarks) view.layout = TALL_LAYOUT;
    if (kind != LineKind::Data) continue;
    if (view.dataLineIndex.size() < INDEX_CAPACITY) {
      view.dataLineIndex.push_back(position);
    } else {
      view.indexFull = true;
    }
  }
}

void storeLines(console::LineReader& reader, RangeTableView& view) {
  std::string_view line;
  while (view.tableLines.size() < LINE_CAPACITY) {
    if (!reader.readLineView(line)) return;
    view.tableLines.emplace_back(line);
    view.storedEnd = reader.position();
  }
  view.storeFull = reader.readLineView(line);
}

}  // namespace

// One pass over the line, noting the earliest marker in the table's order that stands
// anywhere in it; only the first can stop the pass early.
LineKind classifyLine(std::string_view line) {
  if (line.empty()) return LineKind::Skipped;
  size_t earliest = SKIP_MARKERS.size();
  for (size_t at = 0; at < line.size() && earliest > 0; ++at) {
    for (unsigned candidates = MARKERS_BEGINNING[static_cast<uint8_t>(line[at])]; candidates != 0;
         candidates &= candidates - 1) {
      const auto marker = static_cast<size_t>(std::countr_zero(candidates));
      if (marker < earliest && markerAt(line, at, SKIP_MARKERS[marker].text)) earliest = marker;
    }
  }
  return earliest == SKIP_MARKERS.size() ? LineKind::Data : SKIP_MARKERS[earliest].decides;
}

std::string readTable(platform::Dos& dos, const std::string& name, RangeTableView& view) {
  view = RangeTableView{};
  view.fileName = name;
  try {
    auto indexing = openTable(dos, name);
    indexDataLines(*indexing, view);
    indexing->close();
    auto storing = openTable(dos, name);
    storeLines(*storing, view);
    storing->close();
    view.file = openTable(dos, name);
  } catch (const platform::RuntimeFailure& failure) {
    view.file.reset();
    return failure.what();
  }
  return {};
}

}  // namespace arclist
