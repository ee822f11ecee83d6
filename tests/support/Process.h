#pragma once
// Runs the built game binary with arguments (no shell) and collects its exit status and output.

#include <string>
#include <vector>

namespace Engine::Testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out;   // standard output
    std::string err;   // standard error
};

// `input` is what the program reads on its standard input (small: it is written before the output
// is read); without it, standard input is inherited.
// Each "NAME=value" of `extraEnvironment` replaces the inherited NAME.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment = {}, const std::string* input = nullptr);

// The game's binary in this build. A function, not the macro's literal: GCC 12 misjudges the bounds of
// a literal of some lengths copied into a string at -O2 (a false -Warray-bounds), so the build tree's
// path must not decide whether the tests compile.
const std::string& GameBinary();

// Runs that binary.
ProcessResult RunContrail(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {});
ProcessResult RunContrailWithInput(const std::vector<std::string>& args, const std::string& input);

} // namespace Engine::Testing
