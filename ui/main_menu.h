// The main menu and its option menus.
#pragma once

void main_menu();
