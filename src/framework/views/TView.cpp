/*
 * Gives views their place, state, drawing, events and dragging, with coordinates relative to the
 * owner. Most services are found by walking the owner chain: the root supplies the context and the
 * TRepaint, and events are fetched and put back through the owners. Drawing is deferred: DrawView
 * only marks cells in the TRepaint, and the Write methods put cells on the screen only while a
 * paint pass is set there. A Write outside a pass just asks for a repaint, so what a view shows
 * must be reproducible by its Draw.
 */
#include "framework/views/TView.h"

#include "framework/program/TViewContext.h"
#include "framework/views/TGroup.h"

#include <algorithm>
#include <stdexcept>

// The clip starts as the whole screen, and the Write methods rely on it for their bounds.
TPaintTarget::TPaintTarget(ScreenBuffer& s) : screen(s), clip(0, 0, s.width(), s.height()) {}

void TPaintTarget::darken(const TRect& r, std::uint8_t attr) {
    // Clipping a copy of the area first keeps the loops within the clip. Only the attribute
    // changes, so the characters stay as they are.
    TRect c = r;
    c.Intersect(clip);
    for (int y = c.a.y; y < c.b.y; ++y)
        for (int x = c.a.x; x < c.b.x; ++x) screen.at(x, y).attr = attr;
}

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() = default;

// ---- geometry -------------------------------------------------------------

void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    // A size may go negative while the screen is tiny; grow modes keep
    // adding deltas, so it comes back whole when the screen grows again.
    size = bounds.b - bounds.a;
}

// In the owner's coordinates, while GetExtent gives the same cells with the view's own top left as
// (0,0).
TRect TView::GetBounds() const { return TRect(origin, origin + size); }
TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (owner) max = owner->size;
    else max = {32767, 32767};
}

// Works out where the view belongs after its owner's size changed by delta. The owner must already
// have its new size, since s - d is used as the old one.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    // A view that does not grow keeps its bounds whatever its owner goes
    // through; limiting it to a small owner would lose them.
    if ((growMode & (gfGrowAll | gfGrowRel)) == 0) return;
    int s = owner ? owner->size.x : 0;
    int d = delta.x;
    auto grow = [&](int& i) {
        if (growMode & gfGrowRel) {
            // Scales an edge in proportion and rounds: an owner going from 80 to 100 wide (s =
            // 100, d = 20) moves an edge at 40 to (4000 + 40) / 80 = 50. An old size of 0 leaves
            // the edge alone, as there is nothing to divide by.
            if (s != d) i = (i * s + ((s - d) >> 1)) / (s - d);
        } else {
            i += d;
        }
    };
    if (growMode & gfGrowLoX) grow(bounds.a.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x);
    // The lambda holds s and d by reference, so setting them anew switches it to the vertical
    // axis.
    s = owner ? owner->size.y : 0;
    d = delta.y;
    if (growMode & gfGrowLoY) grow(bounds.a.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y);
    TPoint min, max;
    SizeLimits(min, max);
    // An owner smaller than the minimum would put the limits in the wrong order for std::clamp;
    // the inner std::max prevents that and lets the minimum win. The top left stays and the far
    // edge gives way.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// Limits the size, writes the limited rectangle back into the caller's, and changes the view only
// if something differs.
void TView::Locate(TRect& bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
    if (!bounds.Equals(GetBounds())) {
        // What the view leaves uncovers what lies behind it.
        const TRect before = screenArea();
        ChangeBounds(bounds);
        if (owner && GetState(sfVisible)) {
            // The old and new places are marked with their shadow cells, which the DrawView in
            // ChangeBounds leaves out.
            invalidate(before);
            invalidate(screenArea());
        }
    }
}

void TView::MoveTo(int x, int y) {
    TRect r(x, y, x + size.x, y + size.y);
    Locate(r);
}

void TView::GrowTo(int x, int y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    Locate(r);
}

// Adds the origins up to and including the root's. MakeLocal subtracts the same ones, so each
// undoes the other.
TPoint TView::MakeGlobal(TPoint p) const {
    for (const TView* v = this; v; v = v->owner) p += v->origin;
    return p;
}

TPoint TView::MakeLocal(TPoint p) const {
    for (const TView* v = this; v; v = v->owner) p -= v->origin;
    return p;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }
bool TView::ContainsMouse(const TEvent& e) const { return GetState(sfVisible) && MouseInView(e.mouse.where); }

// ---- state ----------------------------------------------------------------

void TView::SetState(std::uint16_t aState, bool enable) {
    if (enable) state |= aState;
    else state &= static_cast<std::uint16_t>(~aState);
    // Without an owner only the bits change; the owner's SetState work is not needed until the
    // view is in a tree.
    if (!owner) return;
    if (aState & sfVisible) {
        // A view becomes exposed only inside an exposed owner. This goes through the virtual
        // SetState, so an override hears of sfExposed as a change of its own.
        if (owner->GetState(sfExposed)) SetState(sfExposed, enable);
        invalidate(screenArea());
        if (options & ofSelectable) owner->ResetCurrent();
    }
    if (aState & sfFocused) {
        TEvent e = TEvent::broadcast(enable ? cmReceivedFocus : cmReleasedFocus, this);
        owner->HandleEvent(e);
    }
    if (aState & sfShadow) invalidate(screenArea());
    // The cursor's look changes no cell, so only the cursor is marked for an update.
    if (aState & (sfCursorVis | sfCursorIns))
        if (TRepaint* r = repaint()) r->invalidateCursor();
}

void TView::Show() {
    // Without the test, showing a visible view would mark its area and reset the owner's current
    // view for nothing.
    if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(options & ofSelectable)) return;
    if (options & ofTopSelect) MakeFirst();
    if (owner) owner->SetCurrent(this, SelectMode::normalSelect);
}

void TView::Focus() {
    if (owner) {
        // Owners go first, from the outermost inwards, so the view is selected in a group that has
        // already been through its own Focus.
        owner->Focus();
        Select();
    }
}

void TView::MakeFirst() { PutInFrontOf(owner ? owner->First() : nullptr); }

void TView::PutInFrontOf(TView* target) {
    // The target must be a view of the same owner, or null. Nothing is done if the view already
    // stands directly in front of it.
    if (!owner || target == this || target == NextView() || (target && target->owner != owner)) return;
    owner->moveInFrontOf(this, target);
    invalidate(screenArea());
    if (GetState(sfVisible) && (options & ofSelectable)) owner->ResetCurrent();
}

TView* TView::NextView() const { return owner ? owner->behind(this) : nullptr; }
TView* TView::PrevView() const { return owner ? owner->inFrontOf(this) : nullptr; }

TView* TView::TopView() {
    // A top view set in the context takes precedence; otherwise it is the nearest modal view from
    // here up, which may be this one, or null if there is none.
    if (const TViewContext* c = findContext(); c && c->topView) return c->topView;
    TView* p = this;
    while (p && !p->GetState(sfModal)) p = p->owner;
    return p;
}

std::uint16_t TView::GetHelpCtx() {
    // Moving and sizing by keys has keys of its own to show; a drag by the
    // mouse keeps the view's context.
    if (GetState(sfDragging)) {
        const TViewContext* c = findContext();
        if (c && c->dragDepth > 0) return hcDragging;
    }
    return helpCtx;
}

// ---- drawing --------------------------------------------------------------

void TView::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
    // Only this view's cells need painting again (with what lies in front).
    if (Exposed()) invalidate(TRect(MakeGlobal({0, 0}), MakeGlobal(size)));
}

TViewContext* TView::findContext() const {
    // The const_cast lets const methods share this lookup, which changes nothing in the views it
    // passes.
    TView* root = const_cast<TView*>(this);
    while (root->owner) root = root->owner;
    return root->ownContext();
}

// For callers that cannot do without a context: it throws where findContext returns null.
TViewContext& TView::context() const {
    if (TViewContext* c = findContext()) return *c;
    throw std::logic_error("a view in no tree with a context");
}

Platform& TView::platform() const {
    if (Platform* p = context().platform) return *p;
    throw std::logic_error("a view in a tree shown on no platform");
}

int TView::AppPalette() const {
    const TViewContext* c = findContext();
    return c ? c->palette : 0;
}

TRepaint* TView::repaint() {
    TView* root = this;
    while (root->owner) root = root->owner;
    // Only the root is asked, so the result may be null, and callers here test for that.
    return root->ownRepaint();
}

void TView::invalidate(const TRect& globalArea) {
    if (TRepaint* r = repaint()) r->invalidate(globalArea);
}

TRect TView::screenArea() const {
    const TPoint a = MakeGlobal({0, 0});
    // The shadow's cells too, whether or not it shows: turning it off
    // uncovers them.
    const TViewContext* c = findContext();
    // Without a context a shadow of 2 by 1 is assumed. A view of 10 x 5 at (3,2) then gives the
    // area (3,2) to (15,8).
    const TPoint shadow = c ? c->shadowSize : TPoint{2, 1};
    return TRect(a, a + size + TPoint{std::max(shadow.x, 0), std::max(shadow.y, 0)});
}

// Maps one or two colour numbers to attributes, one in each byte: 0x0201 maps 1 for the low byte
// and 2 for the high one. Each palette on the way up turns the number into an index for the next,
// and what the last one yields is the attribute.
std::uint16_t TView::GetColor(std::uint16_t color) const {
    auto map = [this](std::uint8_t index) -> std::uint8_t {
        if (index == 0) return errorAttr;
        for (const TView* v = this; v; v = v->owner) {
            TPalette p = v->GetPalette();
            // A view with an empty palette passes the number on to its owner unchanged.
            if (p.empty()) continue;
            // Palettes count from 1, so 0 or a number past the end has no entry and yields
            // errorAttr.
            if (index == 0 || index > p.size()) return errorAttr;
            index = static_cast<std::uint8_t>(p[index - 1]);
        }
        return index == 0 ? errorAttr : index;
    };
    std::uint16_t result = map(static_cast<std::uint8_t>(color & 0xFF));
    // A high byte of 0 means there is no second colour and stays 0; mapping it would give
    // errorAttr.
    if (color >> 8) result |= static_cast<std::uint16_t>(map(static_cast<std::uint8_t>(color >> 8)) << 8);
    return result;
}

TPaintTarget* TView::paintPass() {
    TRepaint* r = repaint();
    return r ? r->pass : nullptr;
}

TRect TView::PaintArea() {
    TRect r = GetExtent();
    if (TPaintTarget* t = paintPass()) {
        TRect c = t->clip;
        // The clip is in screen cells and the result in the view's own. With the target's origin
        // at (10,5), screen rows 7 to 9 become rows 2 to 4. Outside a pass the whole extent is
        // returned.
        c.Move(-t->origin.x, -t->origin.y);
        r.Intersect(c);
    }
    return r;
}

// Scrolls by moving cells already on the screen. False means nothing was moved, and the caller
// must draw the view instead.
bool TView::ScrollRows(int lines) {
    if (!Exposed() || size.x <= 0 || size.y <= 0) return false;
    // Up the tree, this view's cells in each owner's: within what the
    // owner shows of its subviews, under none of the views in front.
    TRect r = GetBounds();
    for (const TView* v = this; v->owner; v = v->owner) {
        const TGroup* g = v->owner;
        TRect inside = r;
        inside.Intersect(g->subviewArea());
        // A part cut off by an owner or covered by a view in front does not hold this view's cells
        // on the screen, so moving the rows would drag foreign cells along.
        if (!(inside == r) || g->coversInFront(v, r)) return false;
        // Turns r into the coordinates of the next owner up; after the root it is in global cells,
        // as TRepaint::scroll expects.
        r.Move(g->origin.x, g->origin.y);
    }
    TRepaint* rp = repaint();
    return rp && rp->scroll(r, lines);
}

void TView::WriteBuf(int x, int y, int w, int h, const TCell* buf) {
    TPaintTarget* t = paintPass();
    if (!t) {
        // Nothing is written here: the cells appear when the repaint asked for calls for them.
        DrawView();
        return;
    }
    for (int row = 0; row < h; ++row) {
        int gy = t->origin.y + y + row;
        if (gy < t->clip.a.y || gy >= t->clip.b.y) continue;
        for (int col = 0; col < w; ++col) {
            int gx = t->origin.x + x + col;
            if (gx < t->clip.a.x || gx >= t->clip.b.x) continue;
            // The buffer holds h rows of w cells each, and clipped cells are skipped without
            // shifting the others.
            t->screen.at(gx, gy) = buf[static_cast<std::size_t>(row) * w + col];
        }
    }
}

// Writes the same line on each of h rows, which is how Draw fills a whole view from one buffer.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    TPaintTarget* t = paintPass();
    if (!t) {
        DrawView();
        return;
    }
    // Cells beyond the end of the buffer are left as they are on the screen.
    w = std::min(w, buf.size());
    for (int row = 0; row < h; ++row) {
        int gy = t->origin.y + y + row;
        if (gy < t->clip.a.y || gy >= t->clip.b.y) continue;
        int gx0 = t->origin.x + x;
        // Cuts the line to the clip: starting at column 5 with 10 cells and a clip from 8 to 20,
        // from is 3 and to is 10, so columns 8 to 14 are written.
        int from = std::max(0, t->clip.a.x - gx0);
        int to = std::min(w, t->clip.b.x - gx0);
        // When the line lies wholly outside the clip, from is not below to, and no cell address is
        // formed.
        if (from < to) std::copy(buf.data() + from, buf.data() + to, &t->screen.at(gx0 + from, gy));
    }
}

void TView::WriteChar(int x, int y, char c, std::uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer b(count);
    // The color given is a palette number, not an attribute; GetColor maps it through the owners.
    b.MoveChar(0, c, static_cast<std::uint8_t>(GetColor(color)), count);
    WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view str, std::uint8_t color) {
    if (str.empty()) return;
    TDrawBuffer b(static_cast<int>(str.size()));
    b.MoveStr(0, str, static_cast<std::uint8_t>(GetColor(color)));
    WriteLine(x, y, static_cast<int>(str.size()), 1, b);
}

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::SetCursor(int x, int y) {
    cursor = {x, y};
    // A hidden cursor only has its place stored, and the update comes when it is shown.
    if (GetState(sfCursorVis))
        if (TRepaint* r = repaint()) r->invalidateCursor();
}

// ---- events ---------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // A click on a selectable view that is not selected selects it first. Unless ofFirstClick
        // is set that uses the click up, so an override that calls this first then finds evNothing
        // and does not act on it.
        if (!GetState(sfSelected) && !GetState(sfDisabled) && (options & ofSelectable)) {
            Focus();
            if (!(options & ofFirstClick)) ClearEvent(event);
        }
    }
}

void TView::ClearEvent(TEvent& event) {
    // evNothing is what tells later handlers to pass over the event; infoPtr keeps the view that
    // took it.
    event.what = evNothing;
    event.message.infoPtr = this;
}

void TView::GetEvent(TEvent& event) {
    // Each owner hands the request on to its own, and a group may override this to supply the
    // event. Without an owner the event is left untouched.
    if (owner) owner->GetEvent(event);
}

void TView::PutEvent(TEvent& event) {
    if (owner) owner->PutEvent(event);
}

bool TView::EventAvail() {
    TEvent e;
    GetEvent(e);
    // Looking means taking the event out, so it has to be put back for the next GetEvent.
    if (e.what != evNothing) PutEvent(e);
    return e.what != evNothing;
}

// Waits for an event in the mask or the button's release and drops whatever else arrives. It
// returns false on the release, which ends the do-while loops that track a held button.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    do {
        GetEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    // Events other than keys are taken and dropped while waiting.
    do {
        GetEvent(event);
    } while (event.what != evKeyDown);
}

void TView::EndModal(std::uint16_t command) {
    // Passes the request to the top view. The test against this stops the call from repeating
    // itself when the view is already the top one.
    if (TView* p = TopView(); p && p != this) p->EndModal(command);
}

// ---- commands -------------------------------------------------------------

// A view in no tree with a context (a control before its dialog is shown,
// with no program running) sees the initial commands and changes nothing.
bool TView::CommandEnabled(std::uint16_t command) const {
    const TViewContext* c = findContext();
    return c ? c->commands.has(command) : TViewContext::initialCommands().has(command);
}

void TView::EnableCommand(std::uint16_t command) {
    TViewContext* c = findContext();
    // The changed flag is set only when the set of commands really changes, so enabling an enabled
    // command has no effect.
    if (c && !c->commands.has(command)) {
        c->commands.enable(command);
        c->commandsChanged = true;
    }
}

void TView::DisableCommand(std::uint16_t command) {
    TViewContext* c = findContext();
    // Commands above 255 cannot be disabled; a request to do so is ignored.
    if (c && c->commands.has(command) && command <= 255) {
        c->commands.disable(command);
        c->commandsChanged = true;
    }
}

void TView::EnableCommands(std::initializer_list<std::uint16_t> commands) {
    for (auto c : commands) EnableCommand(c);
}

void TView::DisableCommands(std::initializer_list<std::uint16_t> commands) {
    for (auto c : commands) DisableCommand(c);
}

// ---- destruction ----------------------------------------------------------

void TView::destroy(TView* view) {
    if (!view) return;
    // Looked up while the view is still in its tree, because findContext goes through the owners.
    TViewContext* c = view->findContext();
    if (!c) {
        // In a tree of no context, or in none: there is nowhere to wait.
        if (view->owner) view->owner->Delete(view);
        else delete view;
        return;
    }
    // The view leaves its owner at once but lives on in the graveyard until collectGarbage, so a
    // view may be destroyed from within one of its own methods and still return through them.
    if (view->owner) c->graveyard.push_back(view->owner->Delete(view));
    else c->graveyard.emplace_back(view);
}

void TView::collectGarbage() {
    if (TViewContext* c = findContext()) c->collectGarbage();
}

// ---- dragging -------------------------------------------------------------

namespace {

// Turns a wished place and size into one the drag allows; the mouse and the keys both go through
// it.
struct DragLimits {
    std::uint8_t mode;
    TRect limits;
    TPoint minSize, maxSize;

    TRect place(TPoint p, TPoint s) const {
        // The size is settled first, since the limits on the position depend on it. If the minimum
        // exceeds the maximum, the maximum wins, being applied last.
        s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
        s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
        // At least one column stays within the limits: with limits 0 to 80 and a width of 20, x
        // runs from -19 to 79.
        p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
        p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
        // The mode bits demand more, that a given side stays inside altogether. If both sides are
        // limited and the view is wider than the limits, the high side wins: 90 wide in 0 to 80
        // ends at x = -10.
        if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
        if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
        if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
        if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
        return TRect(p.x, p.y, p.x + s.x, p.y + s.y);
    }
};

} // namespace

// Runs its own event loop until the drag is over, moving or sizing the real view at each step
// through Locate. It needs a context, and context() throws before any state has changed if there
// is none.
void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    DragLimits d{mode, limits, minSize, maxSize};
    // Keys come straight here while a view is dragged, not through the status
    // line; counted down however the drag ends (a hang-up unwinds through it).
    struct Depth {
        explicit Depth(int& d) : depth(d) { ++depth; }
        // Runs on an exception too, so the depth returns to what it was.
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        int& depth;
    } depth(context().dragDepth);
    SetState(sfDragging, true);
    if (event.what == evMouseDown) {
        // Until the button comes up; a key ends the drag too (a release the
        // terminal never sent must not hold the program), Esc putting the
        // view back where it was.
        const TRect saved = GetBounds();
        auto moved = [&] {
            // Waits for the next event that matters to the drag. Only a mouse move continues it;
            // the event that ended it stays in event for the check after the loops.
            do {
                GetEvent(event);
            } while (!(event.what & (evMouseMove | evMouseUp | evKeyDown)));
            return event.what == evMouseMove;
        };
        if (mode & dmDragMove) {
            // Keeps the grabbed cell under the pointer: with the origin at (10,5) and the press at
            // (14,5) the offset is (-4,0), so a pointer at (20,8) puts the origin at (16,8). The
            // owner's own position cancels out in the difference.
            TPoint offset = origin - event.mouse.where;
            do {
                TRect r = d.place(event.mouse.where + offset, size);
                Locate(r);
            } while (moved());
        } else {
            // The size grows by as much as the pointer travels: 20 x 10 pressed at (30,15) gives
            // the offset (-10,-5), and a pointer at (33,15) makes it 23 x 10.
            TPoint offset = size - event.mouse.where;
            do {
                TRect r = d.place(origin, event.mouse.where + offset);
                Locate(r);
            } while (moved());
        }
        if (event.what == evKeyDown) {
            if (event.keyDown.keyCode == kbEsc) {
                // Locate writes to its argument, so it gets a copy of the const rectangle.
                TRect r = saved;
                Locate(r);
            }
            ClearEvent(event);
        }
    } else {
        // Arrows move, Shift+arrows size, Enter keeps, Esc puts it back. The
        // keys come straight here, not through the status line.
        TRect saved = GetBounds();
        do {
            TPoint p = origin, s = size;
            KeyEvent(event);
            const bool shift = (event.keyDown.shiftState & kbShift) != 0;
            auto change = [&](int dx, int dy) {
                // One table of keys serves both uses: Shift chooses sizing over moving, and a key
                // whose use the mode does not allow changes nothing.
                if ((mode & dmDragMove) && !shift) {
                    p.x += dx;
                    p.y += dy;
                } else if ((mode & dmDragGrow) && shift) {
                    s.x += dx;
                    s.y += dy;
                }
            };
            // Only the high byte is compared, so a key code that also has something in its low
            // byte still finds its case.
            switch (event.keyDown.keyCode & 0xFF00) {
            case kbLeft: change(-1, 0); break;
            case kbRight: change(1, 0); break;
            case kbUp: change(0, -1); break;
            case kbDown: change(0, 1); break;
            case kbCtrlLeft: change(-8, 0); break;
            case kbCtrlRight: change(8, 0); break;
            case kbHome: if (mode & dmDragMove) p.x = limits.a.x; break;
            // Puts the right edge on the limit, so the current width is taken off; PgDn does the
            // same with the height.
            case kbEnd: if (mode & dmDragMove) p.x = limits.b.x - s.x; break;
            case kbPgUp: if (mode & dmDragMove) p.y = limits.a.y; break;
            case kbPgDn: if (mode & dmDragMove) p.y = limits.b.y - s.y; break;
            default: break;
            }
            // Each key passes through here, even one that changes nothing; Locate then finds equal
            // bounds and leaves the view alone.
            TRect r = d.place(p, s);
            Locate(r);
        } while (event.keyDown.keyCode != kbEnter && event.keyDown.keyCode != kbEsc);
        // The bounds from before the first key come back, whatever the steps in between did.
        if (event.keyDown.keyCode == kbEsc) Locate(saved);
        ClearEvent(event);
    }
    SetState(sfDragging, false);
}
