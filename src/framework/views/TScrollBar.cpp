/*
 * Shows a value within a range as a marker on a bar, and turns clicks, drags, the wheel and keys
 * into new values. Each way of changing the value or range ends in SetParams, which clamps,
 * repaints what changed and, if the value differs, broadcasts cmScrollBarChanged to the owner.
 * GetPos maps the value to a cell, and the drag code in HandleEvent maps a cell back to a value.
 */
#include "framework/views/TScrollBar.h"

#include "framework/views/TGroup.h"

#include <algorithm>

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    eventMask |= evMouseWheel;
    // The orientation comes from the size TView's constructor has just set. A vertical bar follows
    // its owner's right edge and stretches with its height; a horizontal one follows the bottom
    // edge and stretches with the width.
    if (vertical()) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        chars_[0] = '\x1E';
        chars_[1] = '\x1F';
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        chars_[0] = '\x11';
        chars_[1] = '\x10';
    }
    chars_[2] = '\xB1';
    chars_[3] = '\xFE';
}

TPalette TScrollBar::GetPalette() const { return TPALETTE("\x04\x05\x05"); }

int TScrollBar::GetSize() const {
    int s = vertical() ? size.y : size.x;
    // Two arrows and a marker need three cells, so a shorter bar is computed as if it had three.
    return std::max(s, 3);
}

int TScrollBar::GetPos() const {
    int r = maxVal - minVal;
    if (r == 0) return 1;
    // Rounds to the nearest cell, in 64 bits so the product cannot overflow an int. With length 20
    // and range 0 to 100, value 50 gives (50 * 17 + 50) / 100 + 1 = 10; the ends give 1 and 18,
    // just inside the arrows.
    return static_cast<int>((static_cast<long long>(value - minVal) * (GetSize() - 3) + (r >> 1)) / r) + 1;
}

void TScrollBar::Draw() {
    const int s = GetSize() - 1;
    const auto page = static_cast<std::uint8_t>(GetColor(1));
    const auto arrows = static_cast<std::uint8_t>(GetColor(2));
    const auto marker = static_cast<std::uint8_t>(GetColor(3));
    TDrawBuffer b(s + 1);
    b.MoveChar(0, chars_[0], arrows, 1);
    b.MoveChar(1, chars_[2], page, s - 1);
    b.MoveChar(GetPos(), chars_[3], marker, 1);
    b.MoveChar(s, chars_[1], arrows, 1);
    // The bar is composed as one row, so a vertical one is written a cell at a time, and only for
    // the rows the paint pass asks for.
    if (vertical()) {
        TDrawBuffer cell(1);
        const TRect area = PaintArea();
        for (int y = area.a.y; y < area.b.y && y <= s; ++y) {
            cell[0] = b[y];
            WriteLine(0, y, 1, 1, cell);
        }
    } else {
        WriteLine(0, 0, std::min(size.x, s + 1), 1, b);
    }
}

int TScrollBar::partAt(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    int mark = vertical() ? p.y : p.x;
    int s = GetSize() - 1;
    int pos = GetPos();
    int part;
    // The marker is tested first, so it wins over the page areas around it.
    if (mark == pos) part = sbIndicator;
    else if (mark < 1) part = sbLeftArrow;
    else if (mark < pos) part = sbPageLeft;
    else if (mark < s) part = sbPageRight;
    else part = sbRightArrow;
    // The vertical parts have the same order four higher, so sbPageRight (3) becomes sbPageDown
    // (7).
    if (vertical() && part != sbIndicator) part += 4;
    return part;
}

int TScrollBar::ScrollStep(int part) {
    // Bit 1 of the part tells a page from an arrow and bit 0 forward from back, the same for both
    // orientations: sbPageDown (7) gives +pgStep, sbUpArrow (4) gives -arStep.
    int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::ScrollDraw() {
    if (!owner) return;
    TEvent e = TEvent::broadcast(cmScrollBarChanged, this);
    owner->HandleEvent(e);
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // std::clamp needs its bounds in order, so a reversed range shrinks to the single value aMin.
    if (aMax < aMin) aMax = aMin;
    aValue = std::clamp(aValue, aMin, aMax);
    int old = value;
    if (old != aValue || minVal != aMin || maxVal != aMax) {
        const bool sameRange = minVal == aMin && maxVal == aMax;
        // Taken before the fields change, since GetPos reads them.
        const int oldPos = GetPos();
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        // A new value moves the marker, if anything: only the cells from
        // where it was to where it goes change.
        if (!sameRange) DrawView();
        else if (const int pos = GetPos(); pos != oldPos && Exposed()) {
            const int from = std::min(pos, oldPos), to = std::max(pos, oldPos) + 1;
            const TPoint a = MakeGlobal(vertical() ? TPoint{0, from} : TPoint{from, 0});
            const TPoint b = MakeGlobal(vertical() ? TPoint{size.x, to} : TPoint{to, size.y});
            invalidate(TRect(a, b));
        }
        // Sent even when the marker stays in its cell: in a long range many values share one. The
        // range is already the new one here, while the steps are stored only afterwards.
        if (old != aValue) ScrollDraw();
    }
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }
void TScrollBar::SetStep(int aPgStep, int aArStep) { SetParams(value, minVal, maxVal, aPgStep, aArStep); }
void TScrollBar::SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

void TScrollBar::HandleEvent(TEvent& event) {
    // This may use up the click and set the event to evNothing, in which case the switch below
    // does nothing.
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        TEvent clicked = TEvent::broadcast(cmScrollBarClicked, this);
        if (owner) owner->HandleEvent(clicked);
        int part = partAt(MakeLocal(event.mouse.where));
        if (part == sbIndicator) {
            // Drag the marker: the value follows the pointer along the bar.
            const int s = GetSize() - 1;
            do {
                TPoint p = MakeLocal(event.mouse.where);
                // Keeps the marker off the arrows when the pointer goes past the ends of the bar.
                int mark = std::clamp(vertical() ? p.y : p.x, 1, std::max(1, s - 1));
                if (s > 2) {
                    int r = maxVal - minVal;
                    // The inverse of GetPos, rounded: with length 20 (s = 19) and range 0 to 100,
                    // cell 10 gives (9 * 100 + 8) / 17 = 53, which GetPos puts back in cell 10.
                    // Cells 1 and 18 give exactly 0 and 100.
                    SetValue(minVal + static_cast<int>((static_cast<long long>(mark - 1) * r + ((s - 2) >> 1)) / (s - 2)));
                }
            } while (MouseEvent(event, evMouseMove));
        } else if (part >= 0) {
            // Step while held, as long as the pointer stays on the same part.
            do {
                if (partAt(MakeLocal(event.mouse.where)) == part) SetValue(value + ScrollStep(part));
            } while (MouseEvent(event, evMouseAuto));
        }
        ClearEvent(event);
        break;
    }
    case evMouseWheel:
        SetValue(value + event.mouse.wheel * 3 * arStep);
        ClearEvent(event);
        break;
    case evKeyDown:
        if (GetState(sfVisible) && vertical()) {
            int v = value;
            switch (event.keyDown.keyCode) {
            case kbUp: v -= arStep; break;
            case kbDown: v += arStep; break;
            case kbPgUp: v -= pgStep; break;
            case kbPgDn: v += pgStep; break;
            case kbCtrlPgUp: v = minVal; break;
            case kbCtrlPgDn: v = maxVal; break;
            // Returning without ClearEvent leaves a key the bar does not use for other views.
            default: return;
            }
            // A step past either end needs no check here, because SetParams clamps it.
            SetValue(v);
            ClearEvent(event);
        } else if (GetState(sfVisible)) {
            int v = value;
            switch (event.keyDown.keyCode) {
            case kbLeft: v -= arStep; break;
            case kbRight: v += arStep; break;
            case kbCtrlLeft: v -= pgStep; break;
            case kbCtrlRight: v += pgStep; break;
            case kbHome: v = minVal; break;
            case kbEnd: v = maxVal; break;
            default: return;
            }
            SetValue(v);
            ClearEvent(event);
        }
        break;
    default:
        break;
    }
}
