#pragma once
// Runs the built game binary with arguments (no shell) and collects its exit status and output.
// A child that outlives its time limit fails the test and is killed with every process of its
// group; a child whose test runner dies (killed, or stopped with Ctrl-C) is killed with it.

#include <string>
#include <vector>

namespace Engine::Testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out;   // standard output
    std::string err;   // standard error
    bool timedOut = false;   // killed at its time limit (the test has failed then)
};

// Seconds a child may run: longer than any run of the tests takes, and a little less than ctest's
// own limit of a test (CMakePresets.json: 300 s, 600 s under the sanitizers, whose builds set this
// higher), so that the child's limit is what ends a test that hangs.
#ifndef CONTRAIL_CHILD_TIME_LIMIT
#define CONTRAIL_CHILD_TIME_LIMIT 280
#endif
constexpr double kChildTimeLimit = CONTRAIL_CHILD_TIME_LIMIT;

// `input` is what the program reads on its standard input (small: it is written before the output
// is read); without it, standard input is inherited.
// Each "NAME=value" of `extraEnvironment` replaces the inherited NAME.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment = {}, const std::string* input = nullptr,
                         double timeLimit = kChildTimeLimit);

// The game's binary in this build. A function, not the macro's literal: GCC 12 misjudges the bounds of
// a literal of some lengths copied into a string at -O2 (a false -Warray-bounds), so the build tree's
// path must not decide whether the tests compile.
const std::string& GameBinary();

// Runs that binary.
ProcessResult RunContrail(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {});
ProcessResult RunContrailWithInput(const std::vector<std::string>& args, const std::string& input);

} // namespace Engine::Testing
