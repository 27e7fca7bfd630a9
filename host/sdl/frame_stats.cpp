// Counts of what reaches the window and of virtual time running late, printed to standard
// error once a second when VORLAN_FRAME_STATS is set; off and free otherwise.
#include "host/sdl/frame_stats.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "machine/clock.h"

namespace host {
namespace {

int64_t unix_ms(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

}  // namespace

FrameStats::FrameStats() {
    const char* setting = std::getenv("VORLAN_FRAME_STATS");
    enabled_ = setting != nullptr && *setting != '\0' && *setting != '0';
}

void FrameStats::frame(bool presented, int64_t ahead_us) {
    if (!enabled_) {
        return;
    }
    auto now = std::chrono::system_clock::now();
    if (presented && !first_shown_) {
        first_shown_ = true;
        // Wall-clock time, so that a script can set it against the moment it started us.
        std::fprintf(stderr, "vorlan-frames: first-frame-unix-ms %" PRId64 "\n", unix_ms(now));
        next_report_ = now;
    }
    ++boundaries_;
    presented_ += presented ? 1 : 0;
    if (ahead_us < -machine::frame_us) {
        ++behind_;
    }
    if (-ahead_us > most_behind_us_) {
        most_behind_us_ = -ahead_us;
    }
    if (first_shown_ && now >= next_report_) {
        report(now);
        next_report_ = now + std::chrono::seconds(1);
    }
}

void FrameStats::report(std::chrono::system_clock::time_point now) {
    // Running totals, so a reader takes the difference between two lines; the worst lateness
    // is that of the last second.
    std::fprintf(stderr,
                 "vorlan-frames: unix-ms %" PRId64 " boundaries %" PRIu64 " presented %" PRIu64
                 " behind %" PRIu64 " slips %" PRIu64 " most-behind-us %" PRId64 "\n",
                 unix_ms(now), boundaries_, presented_, behind_, slips_, most_behind_us_);
    std::fflush(stderr);
    most_behind_us_ = 0;
}

}  // namespace host
