// The backend of the running program.
#include "machine/backend.h"

#include <optional>
#include <stdexcept>

namespace machine {
namespace {

// A machine with no host: graphics open and drawing works, but nothing is shown, heard or
// typed, so a program that waits for input is stopped rather than left spinning.
class NoHost : public Backend {
public:
    bool display_available() override { return true; }
    void graphics_opened() override {}
    void graphics_closed() override {}
    void frame(int64_t) override {}
    void input_polled(int64_t now_us) override {
        if (!first_poll_us_) {
            first_poll_us_ = now_us;
        } else if (now_us - *first_poll_us_ > wait_limit_us) {
            throw std::logic_error("the machine waits for input, but no host gives any");
        }
    }
    void speaker(int64_t, uint16_t) override {}

private:
    static constexpr int64_t wait_limit_us = 60'000'000;
    std::optional<int64_t> first_poll_us_;
};

Backend* current = nullptr;

}  // namespace

Backend& backend() {
    if (current == nullptr) {
        // Tools and tests that only draw need no host of their own.
        static NoHost no_host;
        return no_host;
    }
    return *current;
}

void set_backend(Backend* backend) {
    current = backend;
}

}  // namespace machine
