// Placeholder until the title screen lands: a cleared screen that waits for a key.
#include "game/title_screen.h"

#include "platform/graphics/graphics.h"
#include "platform/keyboard.h"

void title_screen(uint8_t wait) {
    cleardevice();
    if (wait == 1) {
        getch();
        while (kbhit()) {
            getch();
        }
    }
}
