// Runs the whole program headless with a command line, capturing what it prints.
#include "support/headless_run.h"

#include <gtest/gtest.h>

#include "game/run.h"

RunResult run_headless(host::HeadlessBackend& backend, std::vector<std::string> arguments) {
    std::vector<std::string> words{"vorlan"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // The pointers point into `words`, which lives until run_program returns; the trailing
        // nullptr ends argv.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    RunResult result{};
    try {
        result.status = run_program(static_cast<int>(words.size()), argv.data(), backend);
    } catch (...) {
        // Capture is ended before the exception is rethrown, so a later test can start a new
        // capture.
        testing::internal::GetCapturedStdout();
        throw;
    }
    result.output = testing::internal::GetCapturedStdout();
    return result;
}
