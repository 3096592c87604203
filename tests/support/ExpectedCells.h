#pragma once
// What a terminal must show for a cell of the program's screen: its code
// page 437 byte as the Unicode glyph the back end writes, in the colours or
// the rendition its attribute has at that colour depth.
#include "framework/views/ScreenBuffer.h"
#include "framework/platform/terminal/CellStyle.h"
#include "support/VtScreen.h"

#include <functional>
#include <string>

// "" when `got` shows `want`, else what differs.
std::string cellDifference(const CellInfo& got, TCell want, ColorDepth depth);

// "" when every cell of `frame` is shown, else the first that is not.
// `skip` leaves cells out (a clock's digits).
std::string screenDifference(const std::function<CellInfo(int x, int y)>& shown, const ScreenBuffer& frame,
                             ColorDepth depth, const std::function<bool(int x, int y)>& skip = {});
