// Lines of text for a screen reader, handed to the backend.
#include "machine/announce.h"

#include "machine/backend.h"

namespace machine {

void announce_text(const char* text) {
    backend().text_shown(text);
}

}  // namespace machine
