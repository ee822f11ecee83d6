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

// The contrail binary of this build.
ProcessResult RunContrail(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {});
ProcessResult RunContrailWithInput(const std::vector<std::string>& args, const std::string& input);

} // namespace Engine::Testing
