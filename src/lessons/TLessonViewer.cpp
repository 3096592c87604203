#include "lessons/TLessonViewer.h"

#include "framework/program/TProgram.h"
#include "framework/views/TScrollBar.h"
#include "lessons/model/LessonBlockReader.h"
#include "lessons/model/LessonFormat.h"
#include "lessons/model/LessonLine.h"

#include <algorithm>

namespace {

// Columns moved by Ctrl+Left/Right and by a notch of the wheel with Shift.
constexpr int kSidewaysStep = 8;

} // namespace

TLessonViewer::TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const char* text)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    growMode = gfGrowHiX | gfGrowHiY;
    LoadText(text);
}

TLessonViewer::~TLessonViewer() = default;

void TLessonViewer::LoadText(const char* text) {
    Loaded = true;
    Lines = std::make_unique<TLessonLineCollection>(5, 5);
    shown_.clear();
    int maxWidth = 0;
    LessonBlockReader reader(text);
    std::string line;
    line.reserve(LessonFormat::kMaxStoredLine + 1);
    bool open = false;  // the line before left a highlight open
    for (;;) {
        // Short of memory, the window shows what has been read so far.
        if (Application && Application->LowMemory()) break;
        if (!reader.next(line)) break;
        if (!Lines->Insert(NewStr(LessonFormat::storedLine(line)))) break;
        shown_.push_back(LessonLine::shown(line, reader.lineNumber(), open));
        const int width = static_cast<int>(LessonFormat::kMargin.size() + shown_.back().text.size());
        maxWidth = std::max(maxWidth, width);
    }
    // The width of the widest row as drawn, so that its last character can
    // be scrolled into view.
    limit.x = maxWidth;
    limit.y = Lines->count();
}

void TLessonViewer::Draw() {
    // The palette kind is found once, at start. Without colours the example
    // and highlight colours keep a black background, so that the blank cells
    // of a row look alike whatever the row holds.
    const std::uint8_t base = AppPalette == apColor ? 0x10 : 0x00;
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    const std::uint8_t example = base + 11;
    const std::uint8_t highlight = base + 15;
    const int margin = static_cast<int>(LessonFormat::kMargin.size());
    // Text column c is drawn at cell c + margin - delta.x.
    const int first = std::max(delta.x - margin, 0);
    const int firstCell = first + margin - delta.x;
    const int room = size.x - firstCell;
    TDrawBuffer b(size.x);
    // A scroll paints only the rows it brought into view.
    const TRect area = PaintArea();
    for (int i = area.a.y; i < area.b.y; ++i) {
        b.MoveChar(0, ' ', normal, size.x);
        const int index = delta.y + i;
        if (index < limit.y && index < static_cast<int>(shown_.size()) && room > 0) {
            const LessonLine& l = shown_[static_cast<std::size_t>(index)];
            if (first < static_cast<int>(l.text.size()))
                b.MoveStr(firstCell, std::string_view(l.text).substr(static_cast<std::size_t>(first), static_cast<std::size_t>(room)),
                          l.kind == LessonLine::Kind::example ? example : normal);
            for (const LessonLine::Span& span : l.highlights) {
                const int from = std::max(span.begin, first), to = std::min(span.end, first + room);
                if (from < to) b.MoveChar(from + margin - delta.x, 0, highlight, to - from);
            }
            drawMark(b, index, highlight);
        }
        WriteLine(0, i, size.x, 1, b);
    }
}

void TLessonViewer::drawMark(TDrawBuffer& b, int line, std::uint8_t highlight) const {
    if (!mark_ || line < mark_->line || line > mark_->endLine) return;
    const int margin = static_cast<int>(LessonFormat::kMargin.size()) - delta.x;
    const int from = std::max(margin + (line == mark_->line ? mark_->column : 0), 0);
    // A line the span goes on from is marked to the end of its text.
    const int textEnd = line < static_cast<int>(shown_.size()) ? static_cast<int>(shown_[static_cast<std::size_t>(line)].text.size()) : 0;
    const int to = std::min(margin + (line == mark_->endLine ? mark_->endColumn : textEnd), size.x);
    const auto selected = static_cast<std::uint8_t>(GetColor(2));
    // The selection colour, unless it is the highlight's (without colours
    // both are bright: the hit would pass for a highlighted word) or the
    // cell's own; then the cell reversed.
    const bool reversed = selected == highlight;
    for (int x = from; x < to; ++x) {
        const std::uint8_t own = b[x].attr;
        b.putAttribute(x, !reversed && selected != own ? selected : static_cast<std::uint8_t>((own << 4) | (own >> 4)));
    }
}

void TLessonViewer::ShowMark(const Mark& mark) {
    mark_ = mark;
    SetLimit(limit.x, limit.y);
    const int top = std::clamp(mark.line - kMarkRow, 0, std::max(limit.y - size.y, 0));
    // Sideways only when the start of the hit lies out of view.
    const int margin = static_cast<int>(LessonFormat::kMargin.size());
    const int start = margin + mark.column;
    const int end = mark.endLine == mark.line ? margin + mark.endColumn : start + 1;
    int left = delta.x;
    if (start < left || end > left + size.x)
        left = std::clamp(end - size.x, 0, std::max(limit.x - size.x, 0));
    if (start < left) left = std::max(start - margin, 0);
    ScrollTo(left, top);
    delta = {hScrollBar ? delta.x : left, top};
    DrawView();
}

void TLessonViewer::ClearMark() {
    mark_.reset();
    DrawView();
}

void TLessonViewer::SetState(std::uint16_t aState, bool enable) {
    TScroller::SetState(aState, enable);
    // Loading wrote the limits without telling the scroll bar; exposure does.
    if (enable && (aState & sfExposed)) SetLimit(limit.x, limit.y);
    if (aState & (sfActive | sfSelected | sfExposed)) showSidewaysBar();
}

void TLessonViewer::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    showSidewaysBar();
}

// The sideways bar shows, with the window active, only while there is
// something to the side to see.
void TLessonViewer::showSidewaysBar() {
    if (!hScrollBar) return;
    if (GetState(sfActive) && GetState(sfSelected) && Wider()) hScrollBar->Show();
    else hScrollBar->Hide();
}

void TLessonViewer::scrollBy(int dx, int dy) {
    const int x = std::clamp(delta.x + dx, 0, std::max(limit.x - size.x, 0));
    const int y = std::clamp(delta.y + dy, 0, std::max(limit.y - size.y, 0));
    if (hScrollBar) {
        ScrollTo(x, y);
    } else {
        // Without a bar of its own the viewer keeps the column itself.
        ++drawLock_;
        if (vScrollBar) vScrollBar->SetValue(y);
        --drawLock_;
        if (x != delta.x) {
            delta.x = x;
            drawFlag_ = true;
        }
        checkDraw();
    }
}

void TLessonViewer::HandleEvent(TEvent& event) {
    if (event.what == evMouseWheel && (event.mouse.shiftState & kbShift)) {
        scrollBy(event.mouse.wheel * kSidewaysStep, 0);
        ClearEvent(event);
        return;
    }
    TScroller::HandleEvent(event);
    if (event.what != evKeyDown) return;
    const int page = std::max(size.y - 1, 1);
    switch (event.keyDown.keyCode) {
    case kbHome: scrollBy(0, -limit.y); break;
    case kbEnd: scrollBy(0, limit.y); break;
    case kbSpace: scrollBy(0, page); break;
    case kbBack: scrollBy(0, -page); break;
    case kbLeft: scrollBy(-1, 0); break;
    case kbRight: scrollBy(1, 0); break;
    case kbCtrlLeft: scrollBy(-kSidewaysStep, 0); break;
    case kbCtrlRight: scrollBy(kSidewaysStep, 0); break;
    default: return;
    }
    ClearEvent(event);
}

void TLessonViewer::ShowText(const char* text) {
    LoadText(text);
    SetLimit(limit.x, limit.y);
    ScrollTo(0, 0);
    DrawView();
}

bool TLessonViewer::Valid(std::uint16_t) { return Loaded; }
