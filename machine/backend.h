// The one narrow interface between the platform and the machine it runs on.
#pragma once

#include <cstdint>

namespace machine {

class Backend {
public:
    virtual ~Backend() = default;

    // Whether a display can be opened; adapter detection and every opening of graphics ask
    // this, also right after graphics_opened(): a backend whose window cannot be made says
    // false from then on.
    virtual bool display_available() = 0;
    // Graphics were opened (or the mode changed) and closed.
    virtual void graphics_opened() = 0;
    virtual void graphics_closed() = 0;
    // A frame boundary of virtual time: show what changed, feed input, keep pace.
    // May throw ProgramExit when the player closes the window.
    virtual void frame(int64_t now_us) = 0;
    // The program tested the keyboard or the mouse record.
    virtual void input_polled(int64_t now_us) = 0;
    // The speaker starts a tone (`frequency` > 0) or stops (0).
    virtual void speaker(int64_t now_us, uint16_t frequency) = 0;
    // The program is about to open a file of the current directory, or to list it
    // (`listing`): a backend whose folder is kept elsewhere brings it up to date first.
    virtual void folder_about_to_be_read(bool listing) { (void)listing; }
    // The program showed a line of text worth reading aloud (announce.h). Only a backend with a
    // screen reader at hand needs it.
    virtual void text_shown(const char* /*text*/) {}
};

// The backend of the running program; a headless one unless set.
Backend& backend();
void set_backend(Backend* backend);

}  // namespace machine
