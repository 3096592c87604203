#include "app/TCourseStatusLine.h"

#include "course/HelpContexts.h"
#include "framework/base/Cp437Literal.h"
#include "framework/views/TDrawBuffer.h"

using namespace cp437::literals;

std::string TCourseStatusLine::Hint(std::uint16_t aHelpCtx) {
    if (aHelpCtx == hcHelpWindow) return std::string("Estás en una ventana de ayuda.  Pulsa ESC para volver."_cp);
    return {};
}

void TCourseStatusLine::Tell(std::string_view notice) {
    notice_ = notice;
    DrawView();
}

void TCourseStatusLine::Draw() {
    if (notice_.empty()) {
        TStatusLine::Draw();
        return;
    }
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', normal, size.x);
    if (size.x > 1) b.MoveStr(1, std::string_view(notice_).substr(0, static_cast<std::size_t>(size.x - 1)), normal);
    WriteLine(0, 0, size.x, 1, b);
}

void TCourseStatusLine::HandleEvent(TEvent& event) {
    // The status line sees every key first: the notice goes before the key
    // does anything, so a notice the key brings stays.
    if (!notice_.empty() && (event.what == evKeyDown || event.what == evMouseDown)) {
        notice_.clear();
        DrawView();
    }
    TStatusLine::HandleEvent(event);
}
