/*
 * Starts a child program by looking up its file name in a table of registered functions and
 * calling the match on the attached machine. attach must come before run, which uses the machine
 * without checking for it.
 */
#include "platform/virtual/virtual_exec.h"

#include "platform/dos/dos_names.h"
#include "platform/runtime_failure.h"

namespace platform {

void VirtualExec::registerProgram(const std::string& dosName, Program program) {
  // Only the bare name in capitals is the key, so directory and case don't matter and registering
  // a name again replaces the earlier program.
  programs_[upperAscii(splitAtName(dosName).name)] = std::move(program);
}

ExecResult VirtualExec::run(std::string_view program, std::string_view commandTail) {
  ExecResult result;
  const DirSearch search = machine_->dos.findFirst(program, 0);
  const auto entry = programs_.find(upperAscii(splitAtName(program).name));
  if (!search.found()) {
    result.error = search.error() == DosError::NoMoreFiles ? DosError::FileNotFound : search.error();
  } else if (entry == programs_.end()) {
    result.error = DosError::InvalidFormat;
  } else {
    try {
      // Only the low byte of the exit code is kept, so 259 would arrive as 3.
      result.exitWord =
          static_cast<uint16_t>(runProgram(entry->second, *machine_, std::string(commandTail)).exitCode & 0xFF);
    } catch (const RuntimeFailure&) {
      result.exitWord = 0xFF;  // the child's run-time stopped it; the parent only sees a code
    }
  }
  // Failed starts are recorded too, but a KeysExhausted from the child passes through and leaves
  // no record.
  calls_.push_back(ExecCall{std::string(program), std::string(commandTail), result});
  return result;
}

}  // namespace platform
