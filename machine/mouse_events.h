// The events a mouse driver reports to its handler, as bits of the handler's condition word.
#pragma once

#include <cstdint>

// Event bits of `condition`; the game compares the whole word with one of them.
constexpr uint16_t mouse_moved = 0x01;
constexpr uint16_t left_pressed = 0x02;
constexpr uint16_t left_released = 0x04;
constexpr uint16_t right_pressed = 0x08;
constexpr uint16_t right_released = 0x10;
constexpr uint16_t middle_pressed = 0x20;
constexpr uint16_t middle_released = 0x40;
