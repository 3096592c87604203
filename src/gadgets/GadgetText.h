#pragma once
#include "framework/views/TView.h"

#include <string_view>

// How the three top-row gadgets draw: a one-row text, left-aligned in the
// menu bar's normal colour (they have no palette, so index 2 reaches the
// application's entry 2), the rest of the view blank.
void drawGadgetText(TView& view, std::string_view text);
