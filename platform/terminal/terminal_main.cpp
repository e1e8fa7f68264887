#include "platform/terminal/terminal_main.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/host_config.h"
#include "platform/host/host_exec.h"
#include "platform/program_version.h"
#include "platform/runtime_failure.h"
#include "platform/terminal/ending_directory.h"
#include "platform/terminal/locale_text.h"
#include "platform/terminal/program_help.h"
#include "platform/terminal/signal_relay.h"
#include "platform/terminal/terminal_machine.h"

extern char** environ;

namespace platform {
namespace {

// As DOS hands it over: the words after the program name, each after a blank, in the
// characters the user typed them in.
std::string commandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += " " + localeToCp437(argv[i], uint8_t{'?'});
  return tail;
}

// `text` is host text; a program's own (CP437) goes through cp437ToLocale first.
void report(std::string_view programName, std::string_view text) {
  const std::string line = std::string(programName) + ": " + std::string(text) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void tellEnding(std::string_view programName, TerminalMachine& pc, const TerminalEnding& ending, const ProgramEnd& end,
                const std::string& startDirectory) {
  pc.restore(ending.keepLastScreen);
  if (!end.report.empty()) report(programName, cp437ToLocale(end.report));
  // A drive with a set of disk images: which of them the run left in it.
  for (const std::string& disk : pc.machine().dos.disksInDrives()) {
    std::fputs((std::string(programName) + ": in drive " + disk + "\n").c_str(), stdout);
  }
  std::fflush(stdout);
  if (!ending.nameLastDirectory) return;
  const auto line = endingDirectoryLine(programName, pc.machine().dos, startDirectory);
  if (!line) return;
  std::fputs((*line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int terminalMain(int argc, char** argv, std::string_view programName, const Program& program, const ProgramHelp* help,
                 const TerminalEnding& ending) {
  if (const auto answer = hostOptionAnswer(argc, argv, programName, help)) {
    if (answer->status == 0) return printHostOptionAnswer(answer->text, programName);
    report(programName, answer->text);
    return answer->status;
  }
  // Only the character set: number formatting stays as the programs expect it.
  std::setlocale(LC_CTYPE, "");
  const std::string startDirectory = std::filesystem::current_path().string();
  std::optional<TerminalMachine> pc;
  try {
    const HostConfig config = readHostConfig(environmentFromEntries(environ), startDirectory);
    pc.emplace(config, ownProgramDirectories(), STDIN_FILENO, STDOUT_FILENO);
    pc->start();
  } catch (const std::exception& error) {
    pc.reset();
    report(programName, error.what());
    return 1;
  }
  try {
    const ProgramEnd end = runProgram(program, pc->machine(), commandTail(argc, argv));
    tellEnding(programName, *pc, ending, end, startDirectory);
    return end.exitCode;
  } catch (const TerminationRequest& request) {
    pc->restore();
    return 128 + request.signal;
  } catch (const RuntimeFailure& failure) {
    pc->restore();
    report(programName, cp437ToLocale(failure.report()));
  } catch (const std::exception& failure) {
    pc->restore();
    report(programName, failure.what());
  } catch (...) {
    pc->restore();
    report(programName, "Internal error");
  }
  return 1;
}

}  // namespace platform
