/*
 * Keeps two sets of bounds for a window: its own, as last given, and the ones shown, which are its
 * own fitted to the present owner. Place() and ChangeBounds() record the first through remember(),
 * and fittedBounds() derives the second, so shrinking and regrowing the owner loses nothing.
 * placedIn_ tells whether the record belongs to the current owner; where it does not, it is taken
 * afresh before use. Commands, Tab keys and selection are handled on top of this.
 */
#include "framework/windows/TWindow.h"

#include "framework/windows/TFrame.h"
#include "framework/views/TScrollBar.h"

#include <algorithm>

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int aNumber)
    : TGroup(bounds), zoomRect(bounds), number(aNumber), title(aTitle.substr(0, 80)) {
    state |= sfShadow;
    // A press on a window behind others both brings it forward and acts.
    options |= ofSelectable | ofTopSelect | ofFirstClick;
    growMode = 0;
}

void TWindow::Setup() {
    // Behind everything the derived constructors inserted.
    frame = InitFrame(GetExtent());
    // InitFrame() may return null; the window then has no frame and paintsWholeArea() answers
    // false.
    if (frame) InsertBefore(frame, nullptr);
}

TWindow::~TWindow() = default;

TFrame* TWindow::InitFrame(const TRect& bounds) { return new TFrame(bounds); }

TPalette TWindow::GetPalette() const {
    switch (palette) {
    case wpCyanWindow: return TPALETTE("\x10\x11\x12\x13\x14\x15\x16\x17");
    case wpGrayWindow: return TPALETTE("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F");
    default: return TPALETTE("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F");
    }
}

std::string TWindow::GetTitle(int maxSize) const {
    return title.substr(0, static_cast<std::size_t>(std::max(maxSize, 0)));
}

// Valid() can refuse the close. Otherwise the window leaves its owner at once but is freed after
// the current event, so the handler that called this can still return through it.
void TWindow::Close() {
    if (Valid(cmClose)) TView::destroy(this);
}

void TWindow::Zoom() {
    if (!owner) return;
    if (owner != placedIn_) remember(GetBounds());
    if (!fills_) {
        // Saves the window's own bounds, not the fitted ones on screen, so that unzooming in a
        // larger owner restores the full size.
        zoomRect = own_;
        Place(owner->GetExtent());
    } else {
        Place(zoomRect);
    }
}

void TWindow::remember(const TRect& bounds) { remember(bounds, owner ? owner->size : size); }

void TWindow::remember(const TRect& bounds, TPoint area) {
    own_ = bounds;
    placedIn_ = owner;
    ownArea_ = area;
    fills_ = owner && bounds == TRect(0, 0, area.x, area.y);
    const TPoint s = bounds.b - bounds.a;
    // Each axis asked for must sit exactly where centring puts it, with integer division: a 40 by
    // 10 window in an 80 by 25 owner counts as centred at (20, 7).
    centred_ = (options & ofCentered) != 0 && (!(options & ofCenterX) || bounds.a.x == (ownArea_.x - s.x) / 2) &&
               (!(options & ofCenterY) || bounds.a.y == (ownArea_.y - s.y) / 2);
}

void TWindow::Place(const TRect& bounds) { Place(bounds, owner ? owner->size : size); }

void TWindow::Place(const TRect& bounds, TPoint area) {
    TRect r = bounds;
    if (!owner) {
        Locate(r);
        return;
    }
    TPoint min, max;
    SizeLimits(min, max);
    r.b.x = r.a.x + std::max(r.b.x - r.a.x, min.x);
    r.b.y = r.a.y + std::max(r.b.y - r.a.y, min.y);
    // Recorded before Locate(), so that a ChangeBounds() with the fitted bounds finds them equal
    // to fittedBounds() and leaves own_ alone.
    remember(r, area);
    TRect shown = fittedBounds();
    Locate(shown);
}

TRect TWindow::fittedBounds() const {
    if (!owner || owner != placedIn_) return GetBounds();
    TPoint min, max;
    const_cast<TWindow*>(this)->SizeLimits(min, max);
    const TPoint area = owner->size;
    if (fills_) return TRect(0, 0, std::max(area.x, min.x), std::max(area.y, min.y));
    // One axis: how far the window was given past either edge it may stay
    // past; within that it moves in, then shrinks.
    auto fit = [](int at, int len, int given, int room, int least, bool centre, int& outAt, int& outLen) {
        // Take at 50, len 30, given 80 and least 16, not centred. Room 60 moves the window to 30
        // at full length; room 20 shrinks it to 20 at 0. Room 10 stops at length 16, and the final
        // max keeps the start at 0, so the far end is what spills over.
        int before = centre ? 0 : std::max(0, -at);
        int after = centre ? 0 : std::max(0, at + len - given);
        outLen = std::min(len, std::max(least, room + before + after));
        int p = centre ? (room - outLen) / 2 : std::min(at, room + after - outLen);
        outAt = std::max(p, -before);
    };
    int x, w, y, h;
    fit(own_.a.x, own_.width(), ownArea_.x, area.x, min.x, centred_ && (options & ofCenterX), x, w);
    fit(own_.a.y, own_.height(), ownArea_.y, area.y, min.y, centred_ && (options & ofCenterY), y, h);
    return TRect(x, y, x + w, y + h);
}

// Ignores delta and works from owner->size, which must already be the new size; repeated resizes
// therefore add up no error.
void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
    if (owner && owner == placedIn_) bounds = fittedBounds();
    else TGroup::CalcBounds(bounds, delta);
}

void TWindow::ChangeBounds(const TRect& bounds) {
    // What differs from the fitted own bounds was made by the user (or by a
    // command) and becomes the window's own.
    if (owner) {
        // Must run before TGroup::ChangeBounds(), while GetBounds() still gives the old bounds.
        if (owner != placedIn_) remember(GetBounds());
        if (!(bounds == fittedBounds())) remember(bounds);
    }
    TGroup::ChangeBounds(bounds);
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = minWinSize;
}

TScrollBar* TWindow::StandardScrollBar(std::uint16_t aOptions) {
    TRect r = GetExtent();
    // In a 40 by 10 window the vertical bar takes column 39, rows 1 to 8, and the horizontal one
    // row 9, columns 2 to 37, clear of the resize corner.
    if (aOptions & sbVertical) r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    TScrollBar* s = Insert(std::make_unique<TScrollBar>(r));
    if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
    return s;
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        auto mine = [&] { return event.message.infoPtr == nullptr || event.message.infoPtr == this; };
        switch (event.message.command) {
        case cmResize:
            if ((flags & (wfMove | wfGrow)) && mine()) {
                ClearEvent(event);
                keyboardResize();
            }
            break;
        case cmClose:
            if ((flags & wfClose) && mine()) {
                ClearEvent(event);
                // A modal window is not destroyed here, since its modal loop is still running; it
                // gets a cmCancel instead.
                if (GetState(sfModal)) {
                    TEvent cancel = TEvent::command(cmCancel, this);
                    PutEvent(cancel);
                } else {
                    Close();
                }
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && mine()) {
                ClearEvent(event);
                Zoom();
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoLong == number && number != wnNoNumber && (options & ofSelectable)) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    // Shown in a new owner: the bounds it was opened with are its own, and
    // what the owner has room for is shown of them.
    if ((aState & sfVisible) && enable && owner && owner != placedIn_) {
        remember(GetBounds());
        TRect shown = fittedBounds();
        if (!(shown == GetBounds())) Locate(shown);
    }
    if (aState & sfSelected) {
        // Re-enters this method with sfActive alone, so it does not recurse further. The flags are
        // read on selection: changing them later leaves the enabled commands as they are until the
        // window is selected again.
        SetState(sfActive, enable);
        if (enable) {
            EnableCommands({cmNext, cmPrev});
            if (flags & (wfMove | wfGrow)) EnableCommand(cmResize);
            if (flags & wfClose) EnableCommand(cmClose);
            if (flags & wfZoom) EnableCommand(cmZoom);
        } else {
            DisableCommands({cmNext, cmPrev, cmResize, cmClose, cmZoom});
        }
    }
}

void TWindow::keyboardResize() {
    TRect limits = owner ? owner->GetExtent() : TRect(0, 0, 32767, 32767);
    TPoint min, max;
    SizeLimits(min, max);
    TEvent e;
    e.what = evCommand;
    std::uint8_t mode = dragMode;
    if (flags & wfMove) mode |= dmDragMove;
    if (flags & wfGrow) mode |= dmDragGrow;
    // Left where it was shown (Esc, or Enter without a change): its own
    // bounds stay as they were, not what a small owner showed of them.
    const TRect shown = GetBounds();
    const TRect own = own_;
    const TPoint area = ownArea_;
    const bool fills = fills_, centred = centred_;
    DragView(e, mode, limits, min, max);
    // Each step of the drag may have gone through ChangeBounds() and replaced own_, even if the
    // window ended where it began, so the saved values are put back.
    if (GetBounds() == shown) {
        own_ = own;
        ownArea_ = area;
        fills_ = fills;
        centred_ = centred;
    }
}
