#pragma once
// Data for the packed-file and viewer benchmarks, made afresh in each run from a fixed
// seed: what a product ships, and a long read-me.

#include <cstddef>
#include <string>

namespace bench {

// `bytes` of what a product's files hold, in pieces of each kind in turn: read-me and
// manual prose, range tables of figures, program code, binary records, and packed picture
// data that no packer makes smaller.
void writeProductData(const std::string& path, size_t bytes);

// A text of lines of prose and tables, CR LF ended, of about `bytes`; its lines are
// numbered "Line N:" so that a viewer's page can be told by its first line.
void writeLongText(const std::string& path, size_t bytes);

}  // namespace bench
