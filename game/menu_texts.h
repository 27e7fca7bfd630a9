// The lines of the main menu, its option menus and the help text.
#pragma once

// The first line of each menu is the widest (padded with blanks): the box takes its width.
extern const char* const main_menu_items[8];
extern const char* const help_items[15];
extern const char* const sound_items[2];
extern const char* const level_items[4];
extern const char* const mouse_items[2];
extern const char* const quit_items[2];

extern const char keyboard_notice[];
extern const char mouse_notice[];
