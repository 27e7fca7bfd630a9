// The score of a game: one point less for every pick and every look at the whole picture.
#pragma once

// Takes one point off the score. It has no lower bound in play, but it stops at the most
// negative value rather than wrapping round into the best grade.
void take_point();
