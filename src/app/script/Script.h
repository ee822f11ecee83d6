#pragma once
// A play script: one step a line, as `contrail --script FILE` runs it.

#include <string>
#include <vector>

struct ScriptStep {
    int line = 0;               // 1-based line in the file
    std::string text;           // the step as written, without its comment
    std::string verb;           // "click", "expect", ...
    std::vector<std::string> args;   // unquoted
};

struct Script {
    std::string name;           // the file, or "-" for standard input
    std::vector<ScriptStep> steps;
};
