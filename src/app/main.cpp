/*
 * Hands over the arguments and turns an escaped standard exception into exit status 1.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contrail: fatal: %s\n", e.what());
        return 1;
    }
}
