#include "app/TCourseStatusLine.h"

TCourseStatusLine::TCourseStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs,
                                     std::vector<ComponentHint> hints)
    : TStatusLine(bounds, std::move(defs)), hints_(std::move(hints)) {}

std::string TCourseStatusLine::Hint(std::uint16_t aHelpCtx) {
    for (const ComponentHint& h : hints_)
        if (h.helpCtx == aHelpCtx) return std::string(h.text);
    return {};
}
