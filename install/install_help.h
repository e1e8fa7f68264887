#pragma once
// What INSTALL says about itself on the host (--help). The tour (ZTTOUR.EXE) is INSTALL
// with another script built in, and says the same.

#include "platform/program_version.h"

namespace install {

inline constexpr platform::ProgramHelp INSTALL_HELP{
    .synopsis = " [BW | ONECOLOR | WORD [WORD [WORD]] | \u00DF]",
    .about =
        "INSTALL, ZORTA's installer: copies the package from its install disk into a\n"
        "directory the user chooses, offering to run LPTPICK first. Every screen,\n"
        "question and file list comes from the product's install script built into it.\n"
        "\n"
        "Its DOS command line, as on the PC:\n"
        "  BW            monochrome colours, as for a monochrome adapter\n"
        "  ONECOLOR      monochrome colours\n"
        "  WORD ...      up to three words become the script's $USERVAR1 to $USERVAR3,\n"
        "                upper-cased\n"
        "  \u00DF             the identification code (code page 437 E1h): shows the\n"
        "                script's identification text instead of running it\n"
        "A program the script runs by its DOS name (LPTPICK.EXE) is our program of that\n"
        "name, found beside this one, where the tools were installed, or on PATH;\n"
        "COMMAND.COM /C runs its command through /bin/sh.\n",
};

}  // namespace install
