#pragma once
#include "course/Component.h"
#include "framework/menus/TStatusLine.h"

#include <vector>

// The status line, with the components' hints for their help contexts.
class TCourseStatusLine : public TStatusLine {
public:
    TCourseStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs, std::vector<ComponentHint> hints);
    std::string Hint(std::uint16_t aHelpCtx) override;

private:
    std::vector<ComponentHint> hints_;
};
