// The window system's events, taken at a frame boundary and given to the machine.
#include "host/sdl/event_pump.h"

#include <SDL.h>

#include "host/sdl/keymap.h"
#include "host/sdl/screenshot.h"
#include "machine/console.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace host {
namespace {

// Left, right and middle map to the machine's button bits; any other SDL button gives 0, which the
// caller takes as a button to ignore.
uint16_t button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return machine::left_button;
        case SDL_BUTTON_RIGHT:
            return machine::right_button;
        case SDL_BUTTON_MIDDLE:
            return machine::middle_button;
        default:
            return 0;
    }
}

// Each of these events can leave the window's contents stale or change its size, so the presenter
// is marked invalid; every other window event is left alone.
void window_event(GameWindow& window, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            window.presenter().invalidate();
            break;
        default:
            break;
    }
}

// Full screen and F12 belong to the window: the game never receives them.
void key_down(GameWindow& window, const SDL_KeyboardEvent& key) {
    // Alt+Enter, F11 and F12 return here before anything is queued, so they never reach the game.
    switch (window_key(key.keysym.scancode, key.keysym.mod)) {
        case WindowKey::toggle_fullscreen:
            // A held key repeats, so without this check the full screen would flip on each repeat;
            // only the first press acts.
            if (key.repeat == 0) {
                window.toggle_fullscreen();
            }
            return;
        case WindowKey::screenshot:
            if (key.repeat == 0) {
                save_screenshot();
            }
            return;
        case WindowKey::none:
            break;
    }
    // Printable characters give no code here; they arrive as SDL_TEXTINPUT, so a letter key is
    // queued once, not twice.
    if (auto code = key_press(key.keysym.scancode, key.keysym.sym, key.keysym.mod)) {
        machine::queue_key(code->ascii, code->scan);
    }
}

}  // namespace

void pump_events(GameWindow& window, PointerReports& pointer, GamePads& pads,
                 const FileDropped& dropped) {
    // Read once before the loop, so every motion already waiting in this batch is dropped while a
    // warp is pending, even if the warp lands partway through.
    bool warp_pending = pointer.warp_pending();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Closing the window leaves the loop by exception with status 1, and any events
                // still waiting go unread.
                throw machine::ProgramExit{1};
            case SDL_WINDOWEVENT:
                window_event(window, event.window);
                break;
            case SDL_KEYDOWN:
                key_down(window, event.key);
                break;
            case SDL_TEXTINPUT:
                // Only printable ASCII survives, each character queued with scan code 0; accented
                // or other non-ASCII characters are dropped.
                for (char c : typed_characters(event.text.text)) {
                    machine::queue_key(static_cast<uint8_t>(c), 0);
                }
                break;
            case SDL_MOUSEMOTION:
                // While the program has moved the pointer and the real one does not follow
                // yet, waiting motions would undo the move.
                if (!warp_pending) {
                    pointer.moved(window, event.motion.x, event.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Buttons that map to 0 report nothing, so neither their press nor their release
                // reaches the pointer.
                if (uint16_t bit = button_bit(event.button.button)) {
                    pointer.button(window, event.button.x, event.button.y, bit,
                                   event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_DROPFILE:
            case SDL_DROPTEXT:
                // Both kinds go through take_drop, which frees SDL's string either way; only a
                // dropped file's path reaches `dropped`.
                take_drop(event, dropped);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                // Plugging and unplugging only keep the list of open pads current; the pads
                // themselves are read in poll.
                pads.handle(event);
                break;
            default:
                break;
        }
    }
}

}  // namespace host
