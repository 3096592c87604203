#pragma once
#include <cstdint>

// The help pages' context: it switches the status line to its help variant.
constexpr std::uint16_t hcHelpWindow = 0xEFFF;
