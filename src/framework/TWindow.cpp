/*
 * Gives a group a frame and turns commands and keys into closing, zooming, resizing and moving the
 * focus. The flags decide both which commands SetState enables and which ones HandleEvent obeys.
 * The group handles each event first, so the window acts on what its subviews have left.
 */
#include "framework/TWindow.h"

#include "framework/TFrame.h"
#include "framework/TScrollBar.h"

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int aNumber)
    : TGroup(bounds), zoomRect(bounds), number(aNumber), title(aTitle.substr(0, 80)) {
    state |= sfShadow;
    // A press on a window behind others both brings it forward and acts.
    options |= ofSelectable | ofTopSelect | ofFirstClick;
    growMode = 0;
    // During construction this virtual call runs TWindow's own InitFrame, even when a derived
    // class overrides it.
    frame = InitFrame(GetExtent());
    if (frame) Insert(frame);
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
    // A negative size is raised to 0 before the cast, which would otherwise make it huge and
    // return the whole title.
    return title.substr(0, static_cast<std::size_t>(std::max(maxSize, 0)));
}

void TWindow::Close() {
    // No member may be touched after destroy.
    if (Valid(cmClose)) TView::destroy(this);
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    // Any size other than the largest is saved and enlarged; at the largest size the window goes
    // back to the saved bounds.
    if (size != max) {
        zoomRect = GetBounds();
        TRect r(0, 0, max.x, max.y);
        Locate(r);
    } else {
        TRect r = zoomRect;
        Locate(r);
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = minWinSize;
}

TScrollBar* TWindow::StandardScrollBar(std::uint16_t aOptions) {
    TRect r = GetExtent();
    // In a 40 by 10 window the vertical bar takes (39,1)-(40,9) and the horizontal one
    // (2,9)-(38,10), both over the frame and clear of its corners.
    if (aOptions & sbVertical) r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto* s = new TScrollBar(r);
    Insert(s);
    if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
    return s;
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        // A command without infoPtr is for whichever window receives it; one with infoPtr is for
        // that window alone.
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
                // The event is cleared first because Close can destroy this window.
                ClearEvent(event);
                if (GetState(sfModal)) {
                    // A modal window is not closed here: it puts a cmCancel in its place.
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
        // wnNoNumber is excluded, so an unnumbered window does not answer even a broadcast for
        // number 0.
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    if (aState & sfSelected) {
        SetState(sfActive, enable);
        if (enable) {
            EnableCommands({cmNext, cmPrev});
            if (flags & (wfMove | wfGrow)) EnableCommand(cmResize);
            if (flags & wfClose) EnableCommand(cmClose);
            if (flags & wfZoom) EnableCommand(cmZoom);
        } else {
            // All five go off whatever the flags say, so the old window must be deselected before
            // the new one is selected; the other order would switch off what the new one had just
            // enabled.
            DisableCommands({cmNext, cmPrev, cmResize, cmClose, cmZoom});
        }
    }
}

void TWindow::keyboardResize() {
    TRect limits = owner ? owner->GetExtent() : TRect(0, 0, 32767, 32767);
    TPoint min, max;
    SizeLimits(min, max);
    TEvent e;
    // The event passed on is a command rather than a mouse press, as this drag is worked from the
    // keyboard.
    e.what = evCommand;
    std::uint8_t mode = dragMode;
    if (flags & wfMove) mode |= dmDragMove;
    if (flags & wfGrow) mode |= dmDragGrow;
    DragView(e, mode, limits, min, max);
}
