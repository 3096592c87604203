#pragma once
// The commands a lesson window answers itself.
#include <cstdint>

// Turns reflow on or off in the window in front.
constexpr std::uint16_t cmReflow = 113;
