// Counts of what reaches the window and of virtual time running late, printed to standard
// error once a second when VORLAN_FRAME_STATS is set; off and free otherwise.
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

class FrameStats {
public:
    // Reads VORLAN_FRAME_STATS once.
    FrameStats();

    // One frame boundary: whether it presented, and how far virtual time was ahead of the
    // wall (negative: behind).
    void frame(bool presented, int64_t ahead_us);
    // Virtual time was so far behind that pacing gave up and started again from now.
    void slipped() { ++slips_; }

private:
    void report(std::chrono::system_clock::time_point now);

    bool enabled_ = false;
    bool first_shown_ = false;
    uint64_t boundaries_ = 0;
    uint64_t presented_ = 0;
    uint64_t behind_ = 0;  // boundaries reached more than a frame late
    uint64_t slips_ = 0;
    int64_t most_behind_us_ = 0;  // since the last report
    std::chrono::system_clock::time_point next_report_;
};

}  // namespace host
