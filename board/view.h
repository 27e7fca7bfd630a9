// VIEW: the whole picture in the middle of a game, for one point.
#pragma once

void view_picture();
