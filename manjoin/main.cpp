// MANJOIN on the real terminal.
#include "manjoin/manjoin.h"
#include "platform/terminal/terminal_main.h"

namespace {

// The synopsis is empty because manjoin::run ignores its command tail.
constexpr platform::ProgramHelp HELP{
    .synopsis = "",
    .about =
        "MANJOIN joins the odd and even pages of ZORTA's on-disk manual (ZORTAODD.DOC\n"
        "and ZORTAEVN.DOC in the current directory) into ZORTASW.DOC on a drive and\n"
        "directory the user names, making missing directories and checking a floppy's\n"
        "free space first.\n"
        "On the DOS side MANJOIN takes no arguments.\n",
};

}  // namespace

// manjoin::run is passed as a function and works on the platform::Machine it is handed, so it
// needs nothing of the terminal itself.
int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "MANJOIN", manjoin::run, &HELP); }
