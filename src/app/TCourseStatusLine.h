#pragma once
#include "framework/menus/TStatusLine.h"

// The status line, with a hint while a help page is open.
class TCourseStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(std::uint16_t aHelpCtx) override;
};
