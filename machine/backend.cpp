// The backend of the running program.
#include "machine/backend.h"

#include "host/headless/headless_backend.h"

namespace platform {
namespace {

Backend* current = nullptr;

}  // namespace

Backend& backend() {
    if (current == nullptr) {
        // Tools and tests that draw without choosing a backend get a plain headless one.
        static HeadlessBackend fallback;
        return fallback;
    }
    return *current;
}

void set_backend(Backend* backend) {
    current = backend;
}

}  // namespace platform
