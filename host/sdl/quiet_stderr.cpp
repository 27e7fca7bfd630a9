// Keeps standard error quiet for a while.
#include "host/sdl/quiet_stderr.h"

#include <cstdio>

#ifdef __unix__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace host {

QuietStandardError::QuietStandardError() {
#ifdef __unix__
    // Flushing first sends text already buffered to the real standard error rather than to
    // /dev/null.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
        close(null);
    }
#endif
}

QuietStandardError::~QuietStandardError() {
#ifdef __unix__
    // With no saved copy, standard error was never moved; the flush sends text written while quiet
    // to /dev/null before the original comes back.
    if (saved_ >= 0) {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
#endif
}

}  // namespace host
