// Console output and the one way out of a run.
#include "machine/console.h"

#include <cstdio>

namespace machine {

void program_exit(int status) {
    throw ProgramExit{status};
}

void console_write(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

}  // namespace machine
