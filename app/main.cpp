// One executable of the suite: starts the program it is named for.
#include "app/registry.h"
#include "platform/launcher.h"

#ifndef SLATE_PROGRAM
#define SLATE_PROGRAM "menu"
#endif

int main(int argc, char** argv) { return slate::launch(argc, argv, SLATE_PROGRAM, slate::suite_registry()); }
