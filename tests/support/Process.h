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

// Each "NAME=value" of `extraEnvironment` replaces the inherited NAME.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment = {});

// The contrail binary of this build.
ProcessResult RunContrail(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {});

} // namespace Engine::Testing
