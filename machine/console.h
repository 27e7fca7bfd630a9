// Console output and the one way out of a run.
#pragma once

namespace machine {

// Thrown to unwind a run to its exit point; carries the exit status.
struct ProgramExit {
    int status;
};

[[noreturn]] void program_exit(int status);
// Writes to standard output, unbuffered with respect to the exit.
void console_write(const char* text);

}  // namespace machine
