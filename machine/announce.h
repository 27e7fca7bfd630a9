// Lines of text the screen shows that a player who cannot see it should hear: the machine
// passes them to whatever reads the screen aloud on this computer, if anything does.
#pragma once

namespace machine {

// `text` is what the screen now shows on its status line or in a headline; trailing blanks
// are the program's padding, not words.
void announce_text(const char* text);

}  // namespace machine
