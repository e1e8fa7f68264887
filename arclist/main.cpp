/*
 * Hands the ARCLIST entry point to the terminal platform's main routine.
 */
#include "arclist/arclist.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "ARCLIST", arclist::run); }
