// Start of a game: lays the grid lines into the picture and scrambles the tiles.
#pragma once

void lay_and_scramble();
