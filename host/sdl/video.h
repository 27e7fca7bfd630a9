// Whether SDL's video starts on a display a player can see.
#pragma once

namespace host {

// Starts SDL's video on a display a player can see; false when none answers. SDL's screenless
// drivers count only when asked for by name.
bool open_video();

}  // namespace host
