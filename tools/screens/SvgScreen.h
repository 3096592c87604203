#pragma once
// A screen of cells as an SVG picture: each cell's code page 437 byte as the
// Unicode glyph the terminal back end shows for it, in the colours of its PC
// attribute as a 16-colour terminal shows them.
#include "framework/views/ScreenBuffer.h"

#include <string>
#include <string_view>

std::string screenSvg(const ScreenBuffer& screen, std::string_view description);
