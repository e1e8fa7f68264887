/*
 * Hands arclist::run to the terminal front end together with the program's name and its help text,
 * and returns what that gives as the exit status of the process.
 */
#include "arclist/arclist.h"
#include "platform/terminal/terminal_main.h"

namespace {

constexpr platform::ProgramHelp HELP{
    .synopsis = "",
    .about =
        "ARCLIST, ZORTA's range-table reader: finds the range tables ZORTA wrote into\n"
        "the current directory (*.R01 ...), numbers them without gaps, shows one with\n"
        "a fixed header and a scrolling data area, and prints it. Colours and printer\n"
        "come from the settings block of ZORTA.EXE there.\n"
        "On the DOS side ARCLIST takes no arguments.\n",
};

}  // namespace

int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "ARCLIST", arclist::run, &HELP); }
