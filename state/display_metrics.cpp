// The one set of display metrics.
#include "state/display_metrics.h"

DisplayMetrics display;

void DisplayMetrics::reset() {
    *this = DisplayMetrics{};
}
