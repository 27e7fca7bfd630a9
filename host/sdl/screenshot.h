// F12: the visual page saved as a PNG at its own resolution.
#pragma once

namespace host {

// Saves the visual page as the next free vorlan-NNNN.png and says where on standard error.
void save_screenshot();

}  // namespace host
