#pragma once
// The program's three application palettes: colour, black-and-white and
// monochrome, indexed by the palette kind found at start.
#include "framework/views/TView.h"

#include <array>

const std::array<TPalette, 3>& coursePalettes();
