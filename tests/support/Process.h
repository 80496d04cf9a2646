#pragma once
#include <string>
#include <vector>

namespace ovtest {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `argv` (no shell) with extra environment entries "NAME=value", capturing both outputs;
// in `workDir` when given.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                         int timeoutSeconds = 120, const std::string& workDir = "");

// A built program of this build tree ("orbitvolley", "savetool").
std::string BuiltProgram(const std::string& name);

}  // namespace ovtest
