// Runs the whole program headless with a command line, capturing what it prints.
#pragma once

#include <string>
#include <vector>

#include "host/headless/headless_backend.h"

struct RunResult {
    int status;
    std::string output;  // standard output
};

// `arguments` excludes the program name.
RunResult run_headless(host::HeadlessBackend& backend, std::vector<std::string> arguments);
