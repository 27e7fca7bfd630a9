// The game's pointer as every backend draws it over the image: an arrow, hot spot at the tip.
#pragma once

namespace machine {

constexpr int pointer_width = 11;
constexpr int pointer_height = 17;

// Row after row: black outline ('#') round white ('.'); spaces show the image.
constexpr char pointer_rows[] =
    "#          "
    "##         "
    "#.#        "
    "#..#       "
    "#...#      "
    "#....#     "
    "#.....#    "
    "#......#   "
    "#.......#  "
    "#........# "
    "#.....#####"
    "#..#..#    "
    "#.# #..#   "
    "##  #..#   "
    "#    #..#  "
    "     #..#  "
    "      ##   ";
static_assert(sizeof(pointer_rows) == pointer_width * pointer_height + 1);

}  // namespace machine
