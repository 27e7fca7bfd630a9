// Placeholder until the chooser lands: the default picture, if it opens.
#include "picture/chooser.h"

#include "game/game_state.h"
#include "platform/files.h"

uint8_t choose_picture(const char*) {
    return platform::file_opens(game.picture_path) ? 1 : 0;
}
