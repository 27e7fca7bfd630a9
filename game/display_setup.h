// Choosing and opening the display, and the metrics every drawing part works from.
#pragma once

#include "state/display_metrics.h"

// Returns only with the graphics mode open and `display` set; otherwise the run has ended.
void display_setup(int argc, char** argv);
