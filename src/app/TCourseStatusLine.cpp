/*
 * Draws either the usual keys or a notice in their place, chosen by whether notice_ is empty. A
 * cmStatusNotice broadcast sets the notice and a key or mouse press clears it, each with a redraw.
 */
#include "app/TCourseStatusLine.h"

#include "course/StatusNotice.h"
#include "framework/views/TDrawBuffer.h"

#include <algorithm>
#include <utility>

TCourseStatusLine::TCourseStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs,
                                     std::vector<ComponentHint> hints)
    : TStatusLine(bounds, std::move(defs)), hints_(std::move(hints)) {}

// The first hint with the context wins; an unknown context gives an empty string.
std::string TCourseStatusLine::Hint(std::uint16_t aHelpCtx) {
    for (const ComponentHint& h : hints_)
        if (h.helpCtx == aHelpCtx) return std::string(h.text);
    return {};
}

void TCourseStatusLine::Notice(std::string text) {
    notice_ = std::move(text);
    DrawView();
}

void TCourseStatusLine::Draw() {
    if (notice_.empty()) {
        TStatusLine::Draw();
        return;
    }
    const auto color = static_cast<std::uint8_t>(GetColor(0x0301));
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', color, size.x);
    // Column 0 stays blank, so 80 columns show at most 79 characters. The max keeps a zero width
    // from turning into a huge unsigned length.
    b.MoveStr(1, std::string_view(notice_).substr(0, static_cast<std::size_t>(std::max(size.x - 1, 0))), color);
    WriteLine(0, 0, size.x, 1, b);
}

void TCourseStatusLine::HandleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == cmStatusNotice) {
        // Notice receives a copy, so the sender's string need not outlive the broadcast. A null
        // pointer leaves the old notice standing.
        if (const auto* text = static_cast<const std::string*>(event.message.infoPtr)) Notice(*text);
        ClearEvent(event);
        return;
    }
    // The status line sees every key first: the notice goes before the key
    // does anything, so a notice the key brings stays.
    if (!notice_.empty() && (event.what == evKeyDown || event.what == evMouseDown)) {
        notice_.clear();
        DrawView();
    }
    TStatusLine::HandleEvent(event);
}
