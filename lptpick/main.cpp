/*
 * Hands LPTPICK's run function and its help text to the platform's terminal entry point, whose
 * result becomes the exit code of the process.
 */
#include "lptpick/lptpick.h"
#include "platform/terminal/terminal_main.h"

namespace {

// The synopsis is empty because there are no arguments to show.
constexpr platform::ProgramHelp HELP{
    .synopsis = "",
    .about =
        "LPTPICK, ZORTA's graphics-printer configuration: picks a printer maker and\n"
        "model from PRINTERS.DAT in the current directory and records the model's\n"
        "driver for LPT1, LPT2 or LPT3 in the settings block of ZORTA.EXE there.\n"
        "On the DOS side LPTPICK takes no arguments.\n",
};

}  // namespace

int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "LPTPICK", lptpick::run, &HELP); }
