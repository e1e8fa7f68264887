/*
 * Reads a range table in three passes over the same file, each with a freshly opened reader. The
 * first notes where the data lines start and whether the tall layout applies, the second copies
 * lines for printing, and the third reader stays open in the view for showing. The view is their
 * only shared state, and a runtime failure in any pass ends the work and comes back from readTable
 * as its condition.
 */
#include "arclist/range_table.h"

#include <array>

#include "arclist/line_kind.h"
#include "console/dos_failure.h"

namespace arclist {
namespace {

std::unique_ptr<console::DosTextReader> openTable(platform::Dos& dos, const std::string& name) {
  auto reader = std::make_unique<console::DosTextReader>(dos);
  console::throwOnDosError(reader->open(name), name);
  return reader;
}

// A line at `position` (1-based) of the kind it is.
void note(RangeTableView& view, uint32_t position, LineKind kind) {
  if (kind == LineKind::Remarks) view.layout = TALL_LAYOUT;
  if (kind != LineKind::Data) return;
  if (view.dataLineIndex.size() < INDEX_CAPACITY) {
    view.dataLineIndex.push_back(position);
  } else {
    view.indexFull = true;
  }
}

// Runs of whole CR LF lines are classified in one pass as they stand in the reader's
// buffer; other lines one by one.
void indexDataLines(console::DosTextReader& reader, RangeTableView& view) {
  constexpr uint8_t NO_STOP = 0;
  std::array<ClassifiedLine, 256> batch;
  std::string_view line;
  for (;;) {
    const uint32_t runStart = reader.position() + 1;
    const std::string_view run = reader.readCrLfRun(NO_STOP).lines;
    for (size_t done = 0; done < run.size();) {
      size_t consumed = 0;
      const size_t count = classifyWholeLines(run.substr(done), batch, consumed);
      for (size_t i = 0; i < count; ++i) {
        // Offsets in the batch count from the substring handed over, so done is added back: with
        // runStart 1, done 300 and an offset of 20, the line starts at byte 321.
        note(view, runStart + static_cast<uint32_t>(done + batch[i].offset), batch[i].kind);
      }
      done += consumed;
    }
    if (!run.empty()) continue;
    const uint32_t position = reader.position() + 1;
    if (!reader.readLineView(line)) break;
    note(view, position, classifyLine(line));
  }
}

void storeLines(console::DosTextReader& reader, RangeTableView& view) {
  std::string_view line;
  while (view.tableLines.size() < LINE_CAPACITY) {
    if (!reader.readLineView(line)) return;
    view.tableLines.emplace_back(line);
    view.storedEnd = reader.position();
  }
  // One more line is tried only to learn whether the file goes on: exactly 1767 lines leave
  // storeFull false, and storedEnd still marks the end of the last stored line.
  view.storeFull = reader.readLineView(line);
}

}  // namespace

std::optional<platform::RuntimeCondition> readTable(platform::Dos& dos, const std::string& name, RangeTableView& view) {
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
    return failure.condition();
  }
  return std::nullopt;
}

}  // namespace arclist
