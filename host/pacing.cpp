// Virtual time held to the wall clock.
#include "host/pacing.h"

namespace host {

// The first call has nothing to measure against, so it anchors and reports zero lead with anchored
// set.
Pacing::Lead Pacing::lead(int64_t now_us, int64_t wall_us) {
    Lead lead;
    if (anchored_) {
        lead.ahead_us = (now_us - anchor_virtual_us_) - (wall_us - anchor_wall_us_);
    }
    // Re-anchoring still reports the lead it measured; only a lag beyond the limit counts as a
    // slip, while a lead beyond the limit re-anchors quietly.
    if (!anchored_ || lead.ahead_us < -largest_lag_us || lead.ahead_us > largest_lead_us) {
        lead.slipped = anchored_ && lead.ahead_us < -largest_lag_us;
        lead.anchored = true;
        anchor(now_us, wall_us);
    }
    return lead;
}

void Pacing::anchor(int64_t now_us, int64_t wall_us) {
    anchored_ = true;
    anchor_virtual_us_ = now_us;
    anchor_wall_us_ = wall_us;
}

}  // namespace host
