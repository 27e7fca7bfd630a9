// Virtual time held to the wall clock: how far the game is ahead of the wall (sleep that off)
// or behind it (go on at once), shared by every backend that shows a real screen.
#pragma once

#include <cstdint>

namespace host {

class Pacing {
public:
    // Further behind the wall than this, the game is slow rather than late: it goes on from
    // where it is instead of racing to catch up. So far ahead can only mean the clock started
    // again.
    static constexpr int64_t largest_lag_us = 100'000;
    static constexpr int64_t largest_lead_us = 1'000'000;

    struct Lead {
        int64_t ahead_us = 0;   // virtual time ahead of the wall; negative when behind
        bool anchored = false;  // the wall was taken afresh: nothing to sleep off
        bool slipped = false;   // so far behind that the wall was let go
    };

    // Virtual time `now_us` was reached at wall time `wall_us`. The first call, and any after
    // a slip or a jump, anchors the two together again.
    Lead lead(int64_t now_us, int64_t wall_us);
    // Virtual time `now_us` is wall time `wall_us` from now on (input ended a rest).
    void anchor(int64_t now_us, int64_t wall_us);
    // The next lead anchors afresh (a new window, a clock started again).
    void forget() { anchored_ = false; }

private:
    bool anchored_ = false;
    int64_t anchor_virtual_us_ = 0;
    int64_t anchor_wall_us_ = 0;
};

}  // namespace host
