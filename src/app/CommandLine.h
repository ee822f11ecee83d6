#pragma once

#include <string>
#include <vector>

// Parses the command line and runs what it asks for; returns the process exit status.
// A misuse prints a message naming the argument and returns 2.
int RunCommandLine(int argc, char** argv);
