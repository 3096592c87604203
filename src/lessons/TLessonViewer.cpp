#include "lessons/TLessonViewer.h"

#include "framework/program/TProgram.h"
#include "framework/views/TScrollBar.h"
#include "lessons/model/LessonFormat.h"

#include <algorithm>

namespace {

// Columns moved by Ctrl+Left/Right and by a notch of the wheel with Shift.
constexpr int kSidewaysStep = 8;

} // namespace

TLessonViewer::TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const char* text, MemoryCheck shortOfMemory)
    : TScroller(bounds, aHScrollBar, aVScrollBar), shortOfMemory_(std::move(shortOfMemory)) {
    growMode = gfGrowHiX | gfGrowHiY;
    LoadText(text);
}

TLessonViewer::~TLessonViewer() = default;

void TLessonViewer::LoadText(const char* text) {
    Loaded = true;
    // Short of memory, the window shows what has been read so far.
    lesson_ = Lesson::read(text, [this] { return shortOfMemory_ && shortOfMemory_(); });
    layout_ = {};
    relayout(size.x);
}

int TLessonViewer::wrapFor(int width) const {
    const int text = width - static_cast<int>(LessonFormat::kMargin.size());
    return reflow_ && text < LessonLayout::kFullWidth ? std::max(text, 1) : 0;
}

LessonLayout::Place TLessonViewer::topPlace() const {
    // Unscrolled since the last layout, the top keeps the place it was given,
    // though it falls inside a row: a trip to another width and back, or a
    // line asked for, lands where it started.
    return delta.y == anchorRow_ ? anchor_ : layout_.placeOf(delta.y);
}

void TLessonViewer::relayout(int width) {
    const LessonLayout::Place top = topPlace();
    layout_.build(lesson_, wrapFor(width));
    // The width of the widest row as drawn, so that its last character can
    // be scrolled into view.
    limit.x = layout_.rowCount() > 0 ? static_cast<int>(LessonFormat::kMargin.size()) + layout_.widest() : 0;
    limit.y = layout_.rowCount();
    delta.y = layout_.rowOf(top);
    anchor_ = top;
    anchorRow_ = delta.y;
}

int TLessonViewer::TopLine() const { return layout_.rowCount() > 0 ? topPlace().line + 1 : 0; }

void TLessonViewer::ScrollToLine(int line, int column) {
    const int row = layout_.rowOf({line - 1, 0});
    const int before = TopLine();
    ScrollTo(column, row);
    if (line >= 1 && line <= LineCount() && delta.y == row) {
        anchor_ = {line - 1, 0};
        anchorRow_ = delta.y;
        // Another line of the same row: nothing scrolled, so the position on
        // the frame is told.
        if (TopLine() != before && vScrollBar) vScrollBar->ScrollDraw();
    }
}

void TLessonViewer::SetReflow(bool on) {
    if (on == reflow_) return;
    reflow_ = on;
    relayout(size.x);
    // The rows are new: the bar takes the top row's new number unseen, and
    // the whole viewer is drawn again.
    if (vScrollBar) vScrollBar->value = std::clamp(delta.y, 0, std::max(limit.y - size.y, 0));
    ++drawLock_;
    SetLimit(limit.x, limit.y);
    --drawLock_;
    drawFlag_ = false;
    if (vScrollBar) delta.y = vScrollBar->value;
    showSidewaysBar();
    DrawView();
}

void TLessonViewer::Draw() {
    // The palette kind is found once, at start. Without colours the example
    // and highlight colours keep a black background, so that the blank cells
    // of a row look alike whatever the row holds.
    const std::uint8_t base = AppPalette() == apColor ? 0x10 : 0x00;
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    const std::uint8_t example = base + 11;
    const std::uint8_t highlight = base + 15;
    const int margin = static_cast<int>(LessonFormat::kMargin.size());
    TDrawBuffer b(size.x);
    // A scroll paints only the rows it brought into view.
    const TRect area = PaintArea();
    for (int i = area.a.y; i < area.b.y; ++i) {
        b.MoveChar(0, ' ', normal, size.x);
        const int index = delta.y + i;
        if (index < limit.y && index < layout_.rowCount()) {
            for (const LessonLayout::Piece& piece : layout_.row(index)) {
                const LessonLine& l = lesson_.lines[static_cast<std::size_t>(piece.line)];
                // Text column c of the piece is drawn at cell c + cell0.
                const int cell0 = margin + piece.at - piece.column - delta.x;
                const int first = std::max(piece.column, -cell0), end = std::min(piece.column + piece.length, size.x - cell0);
                if (first >= end) continue;
                b.MoveStr(first + cell0, std::string_view(l.text).substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)),
                          l.kind == LessonLine::Kind::example ? example : normal);
                for (const LessonLine::Span& span : l.highlights) {
                    const int from = std::max(span.begin, first), to = std::min(span.end, end);
                    if (from < to) b.MoveChar(from + cell0, 0, highlight, to - from);
                }
                drawMark(b, piece, highlight);
            }
        }
        WriteLine(0, i, size.x, 1, b);
    }
}

void TLessonViewer::drawMark(TDrawBuffer& b, const LessonLayout::Piece& piece, std::uint8_t highlight) const {
    const int line = piece.line;
    if (!mark_ || line < mark_->line || line > mark_->endLine) return;
    // A line the span goes on from is marked to the end of its text.
    const int textEnd = static_cast<int>(lesson_.lines[static_cast<std::size_t>(line)].text.size());
    const int begin = std::max(line == mark_->line ? mark_->column : 0, piece.column);
    const int end = std::min(line == mark_->endLine ? mark_->endColumn : textEnd, piece.column + piece.length);
    const int cell0 = static_cast<int>(LessonFormat::kMargin.size()) + piece.at - piece.column - delta.x;
    const int from = std::max(begin + cell0, 0);
    const int to = std::min(end + cell0, size.x);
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
    const LessonLayout::Place from{mark.line, mark.column}, to{mark.endLine, mark.endColumn};
    const int row = layout_.rowOf(from);
    const int top = std::clamp(row - kMarkRow, 0, std::max(limit.y - size.y, 0));
    // Sideways only when the start of the hit lies out of view.
    const int margin = static_cast<int>(LessonFormat::kMargin.size());
    const int start = margin + layout_.columnOf(from);
    const int end = layout_.rowOf(to) == row ? margin + layout_.columnOf(to) : start + 1;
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
    const int width = bounds.b.x - bounds.a.x;
    if (wrapFor(width) == layout_.wrapAt()) {
        TScroller::ChangeBounds(bounds);
    } else {
        // The top row's place stays at the top through the new wrapping.
        relayout(width);
        const int row = delta.y;
        if (vScrollBar) vScrollBar->value = std::clamp(row, 0, std::max(limit.y - (bounds.b.y - bounds.a.y), 0));
        TScroller::ChangeBounds(bounds);
        ScrollTo(delta.x, row);
    }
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
