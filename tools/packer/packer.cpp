/*
 * Packs host files into a stream of named, LZW-coded members and reads such a stream back. For
 * packing, memberNamesOf settles the names first and packFiles then writes each name followed by
 * that file's codes, matching names to inputs by index. Listing and unpacking share eachMember,
 * which decodes member after member, and differ only in the function they hand it. Problems travel
 * up as tools::Result values, and the first one stops the work.
 */
#include "tools/packer/packer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "install/packed/lzw_codes.h"
#include "install/packed/lzw_decoder.h"
#include "install/packed/lzw_encoder.h"
#include "install/packed/packed_container.h"
#include "platform/dos/dos_names.h"
#include "tools/script_language/image_file.h"
#include "tools/script_language/new_file.h"

namespace packer {
namespace {

using install::LzwOutcome;

constexpr size_t READ_BYTES = size_t{1} << 20;

struct OutcomeText {
  LzwOutcome outcome;
  const char* text;
};

constexpr OutcomeText OUTCOME_TEXTS[] = {
    {LzwOutcome::StreamCut, "the file ends inside its code stream"},
    {LzwOutcome::NotALiteral, "a dictionary begins with a code that is no byte"},
    {LzwOutcome::CodeBeyondNextEntry, "a code stands for an entry not yet made"},
    {LzwOutcome::DictionaryOverflow, "the dictionary grows past entry 16382"},
    {LzwOutcome::ExpansionTooLong, "a string runs to more than 4000 links"},
    {LzwOutcome::WidthBeyondMaximum, "the codes widen past 14 bits"},
};

// An outcome without a row in the table gets the general text, so a new LzwOutcome still yields a
// message.
std::string describe(LzwOutcome outcome) {
  for (const auto& row : OUTCOME_TEXTS) {
    if (row.outcome == outcome) return row.text;
  }
  return "it cannot be decoded";
}

// Streams a host file through the encoder, a megabyte at a time.
tools::Result<bool> packInto(install::ByteSink& sink, const std::string& path) {
  // The unique_ptr closes the file on each way out, the early returns included.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return tools::systemProblem("read", path, errno);
  install::LzwEncoder encoder(sink);
  std::vector<uint8_t> block(READ_BYTES);
  for (;;) {
    const size_t count = std::fread(block.data(), 1, block.size(), file.get());
    encoder.put(std::span<const uint8_t>(block.data(), count));
    // fread falls short only at the end of the file or on an error. A file of exactly 1,048,576
    // bytes therefore takes a second read, which returns 0.
    if (count < block.size()) break;
  }
  // Tells an error from the end of the file. On Linux a directory can be opened for reading and
  // fails only at the read, so it is reported here. The member is then left half written in the
  // sink.
  if (std::ferror(file.get())) return tools::systemProblem("read", path, errno);
  encoder.finish();
  return true;
}

// The packed file goes straight to its new file as the packer writes it.
class NewFileSink : public install::ByteSink {
 public:
  // Keeps only a reference, so the NewFile must outlive the sink. write() reports nothing back; a
  // failure shows when the file is committed.
  explicit NewFileSink(script_language::NewFile& file) : file_(file) {}
  void write(std::span<const uint8_t> bytes) override { file_.write(bytes); }

 private:
  script_language::NewFile& file_;
};

using MemberTaker = std::function<tools::Result<bool>(const MemberListing&, const std::string& bytes)>;

// Decodes the members one by one and hands each to `take`.
tools::Result<std::vector<MemberListing>> eachMember(const std::string& packedPath, const MemberTaker& take) {
  // The whole packed file is held in memory, and the source below reads from it, so it must stay
  // alive until the loop ends.
  const tools::Result<std::vector<uint8_t>> file = script_language::readFileBytes(packedPath);
  if (!file) return file.error();
  install::LzwDecoder decoder;
  // One decoder is begun here, once, and then used for every member.
  install::lzwBegin(decoder, install::MAX_WIDTH);
  install::SpanSource source(*file);
  std::vector<MemberListing> members;
  for (;;) {
    const install::StoredName stored = install::readStoredName(source);
    // Members count from 1 in messages: with two already decoded, the next is member 3.
    const std::string which = packedPath + ": member " + std::to_string(members.size() + 1);
    // The only successful way out: the file ends where a name would begin.
    if (stored.read == install::NameRead::EndOfFile) return members;
    if (stored.read == install::NameRead::Cut) return tools::Problem{which + ": the file ends inside its name"};
    const std::optional<std::string> fileName = install::memberFileName(stored.name);
    // Refused before decoding, so `take` never sees a member without a usable file name.
    if (!fileName) return tools::Problem{which + ": no safe DOS name can be made of \"" + stored.name + "\""};
    install::StringSink bytes;
    const LzwOutcome outcome = install::lzwExpand(decoder, source, bytes);
    if (outcome != LzwOutcome::Complete) {
      return tools::Problem{which + " (" + *fileName + ") is damaged: " + describe(outcome)};
    }
    MemberListing listing{stored.name, *fileName, bytes.bytes().size()};
    // `take` runs only once the member is decoded whole, so a damaged one is never handed over.
    // What it did with earlier members stays done when a later one fails.
    const tools::Result<bool> taken = take(listing, bytes.bytes());
    if (!taken) return taken.error();
    members.push_back(std::move(listing));
  }
}

}  // namespace

tools::Result<std::string> memberNameOf(const std::string& hostPath) {
  const std::string last = std::filesystem::path(hostPath).filename().string();
  const std::optional<std::string> name = platform::dosName(last);
  // The cut name alone is not enough: prn fits 8.3 but names a device, and so does con.txt in
  // spite of its extension.
  if (!name || platform::isDeviceName(last)) {
    return tools::Problem{"DOS cannot hold the name of " + hostPath + " as a file's"};
  }
  return *name;
}

tools::Result<std::vector<std::string>> memberNamesOf(const std::vector<std::string>& inputs) {
  if (inputs.empty()) return tools::Problem{"no files to pack"};
  std::vector<std::string> names;
  for (const std::string& input : inputs) {
    const tools::Result<std::string> name = memberNameOf(input);
    if (!name) return name.error();
    // Compares the names after cutting, so longfile1.data and longfile2.data clash: both become
    // LONGFILE.DAT.
    if (std::find(names.begin(), names.end(), *name) != names.end()) {
      return tools::Problem{input + " would be a second member named " + *name};
    }
    names.push_back(*name);
  }
  return names;
}

// `names` must hold a name for each input, in the same order; this is not checked. After a problem
// `packed` already holds the earlier members and part of the failed one, so the caller must not
// commit it.
tools::Result<bool> packFiles(const std::vector<std::string>& inputs, const std::vector<std::string>& names,
                              script_language::NewFile& packed) {
  NewFileSink sink(packed);
  for (size_t i = 0; i < inputs.size(); ++i) {
    install::writeMemberName(sink, names[i]);
    const tools::Result<bool> streamed = packInto(sink, inputs[i]);
    if (!streamed) return streamed;
  }
  return true;
}

tools::Result<std::vector<MemberListing>> listPacked(const std::string& packedPath) {
  // Accepts each member and does nothing with it. A listing still decodes everything, which is how
  // it knows the sizes and finds damage.
  return eachMember(packedPath, [](const MemberListing&, const std::string&) -> tools::Result<bool> { return true; });
}

tools::Result<std::vector<MemberListing>> unpackInto(const std::string& packedPath, const std::string& directory) {
  return eachMember(packedPath, [&directory](const MemberListing& member, const std::string& bytes) {
    // A file that cannot be written stops the walk, and its problem is returned in place of the
    // listing.
    return script_language::writeNewFile((std::filesystem::path(directory) / member.fileName).string(), bytes);
  });
}

}  // namespace packer
