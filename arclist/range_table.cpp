#include "arclist/range_table.h"

#include <array>

#include "platform/runtime_failure.h"

namespace arclist {
namespace {

constexpr std::string_view REMARKS = "Remarks";
constexpr std::array<std::string_view, 11> SKIP_MARKERS = {
    "\x0C", ",", "Range", "Flght", "-----", "Hits", "High", ">>>", REMARKS, "=", "End",
};

std::unique_ptr<console::LineReader> openTable(platform::Dos& dos, const std::string& name) {
  auto reader = std::make_unique<console::LineReader>(dos);
  const platform::DosError error = reader->open(name);
  if (error != platform::DosError::None) throw platform::RuntimeFailure(error, name);
  return reader;
}

void indexDataLines(console::LineReader& reader, RangeTableView& view) {
  for (;;) {
    const uint32_t position = reader.position() + 1;
    const auto line = reader.readLine();
    if (!line) break;
    const LineKind kind = classifyLine(*line);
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
  while (view.tableLines.size() < LINE_CAPACITY) {
    auto line = reader.readLine();
    if (!line) return;
    view.tableLines.push_back(std::move(*line));
    view.storedEnd = reader.position();
  }
  view.storeFull = reader.readLine().has_value();
}

}  // namespace

LineKind classifyLine(std::string_view line) {
  if (line.empty()) return LineKind::Skipped;
  for (std::string_view marker : SKIP_MARKERS) {
    if (line.find(marker) != std::string_view::npos) return marker == REMARKS ? LineKind::Remarks : LineKind::Skipped;
  }
  return LineKind::Data;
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
