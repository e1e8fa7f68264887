#pragma once
// Runs child programs in-process on the same machine, as INSTALL runs LPTPICK on the PC:
// the child draws on the parent's screen and reads the same keys.

#include <map>
#include <string>
#include <vector>

#include "platform/exec.h"
#include "platform/machine.h"

namespace platform {

struct ExecCall {
  std::string program;
  std::string commandTail;
  ExecResult result;
};

class VirtualExec : public Exec {
 public:
  // A program file named `dosName` ("LPTPICK.EXE", any case) runs `program`.
  void registerProgram(const std::string& dosName, Program program);
  void attach(Machine& machine) { machine_ = &machine; }

  // The file must exist on the DOS side; a file with no registered program behind it is
  // not a program this machine can run (InvalidFormat).
  ExecResult run(std::string_view program, std::string_view commandTail) override;
  const std::vector<ExecCall>& calls() const { return calls_; }

 private:
  Machine* machine_ = nullptr;
  std::map<std::string, Program> programs_;
  std::vector<ExecCall> calls_;
};

}  // namespace platform
