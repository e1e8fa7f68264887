/*
 * Builds the whole PC around one host terminal and connects its parts. Construction follows the
 * member order in the header, since later parts take references to earlier ones; the hooks then
 * lead screen changes, DOS calls and bells back to the terminal.
 */
#include "platform/terminal/terminal_machine.h"

namespace platform {

// Those references and the hooks' captured this point into the object, so it must stay where it
// was built.
TerminalMachine::TerminalMachine(const HostConfig& config, std::vector<std::string> ownDirectories, int inputFd,
                                 int outputFd)
    : terminal_(screen_, config.monochrome, inputFd, outputFd), clock_(terminal_), speaker_(terminal_, config.sound),
      keys_(terminal_, clock_, speaker_), keyboard_(keys_), bios_(config.monochrome),
      hostDevices_(config.ports, bios_, &terminal_), devices_(hostDevices_, terminal_),
      dos_(config.dos, devices_, clock_),
      exec_(dos_, config.childEnvironment, std::move(ownDirectories),
            ExecHooks{[this] { terminal_.handOver(); }, [this] { terminal_.takeBack(); }}, &terminal_),
      machine_(screen_, keyboard_, clock_, speaker_, bios_, dos_, devices_, exec_) {
  // The monochrome adapter's cursor sits on lines 11 and 12 of its 14-line cell.
  if (config.monochrome) screen_.setCursorShape(CursorShape{11, 12});
  // Until start(), a change reported here only marks the terminal as out of date.
  screen_.setObserver(&terminal_);
  dos_.setServiceHook([this] { terminal_.drawIfDue(); });
  dos_.setTransferHook([this] { terminal_.attend(); });
  machine_.setAttendHook([this] { terminal_.attend(); });
  // Rung through speaker_, which was given the sound setting, not directly on terminal_.
  screen_.setBellHandler([this] { speaker_.bell(); });
}

}  // namespace platform
