// Placeholder until the scramble lands.
#include "board/scramble.h"

void lay_and_scramble() {}
