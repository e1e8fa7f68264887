// DEMO on the real terminal.
#include "platform/terminal/terminal_main.h"
#include "tools/demo_program.h"

int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "DEMO", demo::run); }
