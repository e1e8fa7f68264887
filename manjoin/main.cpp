// MANJOIN on the real terminal.
#include "manjoin/manjoin.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "MANJOIN", manjoin::run); }
