// The lines of the main menu, its option menus and the help text, blanks included.
#include "game/menu_texts.h"

// The order is that of the main menu's items: the menu returns the index of the picked line, and
// main_menu acts on it from START (0) to QUIT (7).
const char* const main_menu_items[8] = {
    "  START   ", "  IMAGES", "  VIEW", "  HELP", "  SOUND", "  LEVEL", "  MOUSE", "  QUIT",
};

const char* const help_items[15] = {
    "   OBJECT OF THE GAME IS    ",
    " to unscramble the Vorlan",
    " puzzle by using arrows or",
    " the mouse to move and swap",
    " the pieces.",
    " ..........................",
    " ",
    "         CONTROL KEYS",
    " To move use : mouse or keys",
    " Arrows, PgUp, PgDn HOME ...",
    " To select or swap: SPACEBAR",
    " or Left button of mouse",
    " For main MENU : press <ESC>",
    " or Right button of mouse",
    " at any time V to view image",
};

const char* const sound_items[2] = {"  SOUND    ", "  NO SOUND"};

// Each index picks a grid size in level_menu (3, 4, 6, 7), so NOVICE, index 1, is the 4 x 4 grid
// that level_choice starts on.
const char* const level_items[4] = {"  KID'S   ", "  NOVICE  ", "  MEDIUM  ", "  EXPERT  "};

const char* const mouse_items[2] = {"  KEYBOARD  ", "  MOUSE"};

// Only index 1 quits; index 0 or a cancel goes back to play.
const char* const quit_items[2] = {" Continue with the Puzzle ", " ------  EXIT TO DOS -----"};

const char keyboard_notice[] = "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>";
const char mouse_notice[] = "MOUSE: Use Left button,V, Right for MENU";
