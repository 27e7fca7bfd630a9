// The solved check and the grade.
#pragma once

#include <cstdint>

uint8_t check_solved();
