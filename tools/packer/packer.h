#pragma once
// zorta-pack's work: packed install files made from host files, listed, and unpacked, in
// the format INSTALL extracts.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/script_language/new_file.h"
#include "tools/tool_support/problem.h"

namespace packer {

using tools::Problem;

// The member name of a host file: the DOS 8.3 name of its last part, as DOS would take it
// (upper case, cut to 8 and 3 characters); a problem when DOS cannot hold it.
tools::Result<std::string> memberNameOf(const std::string& hostPath);

// The member names of the files to pack, in the order given; a problem when there are none,
// when one cannot be a member's or when two would share a member name.
tools::Result<std::vector<std::string>> memberNamesOf(const std::vector<std::string>& inputs);

// Packs the files, one member each under its name from memberNamesOf, into `packed` as the
// packer goes; committing it is the caller's. A problem names a file that cannot be read;
// a failed write is the packed file's to report when it is committed.
tools::Result<bool> packFiles(const std::vector<std::string>& inputs, const std::vector<std::string>& names,
                              script_language::NewFile& packed);

struct MemberListing {
  std::string storedName;
  std::string fileName;  // the name INSTALL writes it under
  uint64_t size = 0;
};

// Every member, in order; a damaged file is a problem that names the member.
tools::Result<std::vector<MemberListing>> listPacked(const std::string& packedPath);

// Writes every member into `directory` under the name INSTALL would give it, each file
// whole or not at all; stops at the first damaged member.
tools::Result<std::vector<MemberListing>> unpackInto(const std::string& packedPath, const std::string& directory);

}  // namespace packer
