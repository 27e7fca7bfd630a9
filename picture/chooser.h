// The picture chooser: the GRF files of the current directory, fifteen to a page.
#pragma once

#include <cstdint>

uint8_t choose_picture(const char* pattern);
