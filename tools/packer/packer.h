#pragma once
// zorta-pack's work: packed install files made from host files, listed, and unpacked, in
// the format INSTALL extracts.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/script_language/checked.h"

namespace packer {

using script_language::Checked;
using script_language::Problem;

// The member name of a host file: the DOS 8.3 name of its last part, as DOS would take it
// (upper case, cut to 8 and 3 characters); a problem when DOS cannot hold it.
Checked<std::string> memberNameOf(const std::string& hostPath);

// Packs the files, one member each in the order given, into a new file at `output` (an
// old one there is replaced only once the new one is whole). Two files may not share a
// member name.
Checked<bool> packFiles(const std::vector<std::string>& inputs, const std::string& output);

struct MemberListing {
  std::string storedName;
  std::string fileName;  // the name INSTALL writes it under
  uint64_t size = 0;
};

// Every member, in order; a damaged file is a problem that names the member.
Checked<std::vector<MemberListing>> listPacked(const std::string& packedPath);

// Writes every member into `directory` under the name INSTALL would give it, each file
// whole or not at all; stops at the first damaged member.
Checked<std::vector<MemberListing>> unpackInto(const std::string& packedPath, const std::string& directory);

}  // namespace packer
