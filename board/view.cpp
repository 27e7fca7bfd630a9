// Placeholder until VIEW lands.
#include "board/view.h"

void view_picture() {}
