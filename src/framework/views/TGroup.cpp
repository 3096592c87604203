/*
 * Keeps subviews in one owning list, back to front, and runs painting, focus, events and modal
 * loops over it. Painting walks the list from the back so that nearer views overwrite farther
 * ones, while searches and event delivery go from the front. Walks that call into subviews mostly
 * use a copied list of pointers, because a handler may insert or remove views. ExecView makes a
 * view current and modal, its Execute pumps events until endState is set and Valid agrees, and the
 * earlier state is then put back.
 */
#include "framework/views/TGroup.h"

#include "framework/program/TViewContext.h"

#include "framework/program/TProgram.h"

#include <new>

#include <algorithm>

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    // Lets every event class through the mask test in deliver, so that a nested group can pass on
    // whatever its own subviews want.
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Front to back, as the framework disposes of its subviews.
    current = nullptr;
    // Each view leaves the list and loses its owner before it is destroyed, so its destructor
    // finds neither itself in the group nor a way back through owner.
    while (!children_.empty()) {
        std::unique_ptr<TView> p = std::move(children_.back());
        children_.pop_back();
        p->owner = nullptr;
        p.reset();
    }
}

// ---- order ----------------------------------------------------------------

TView* TGroup::First() const { return children_.empty() ? nullptr : children_.back().get(); }
TView* TGroup::Last() const { return children_.empty() ? nullptr : children_.front().get(); }

// For a list a, b, c from back to front, behind(b) is a and inFrontOf(b) is c. The backmost view
// and a view not in the group both give null.
TView* TGroup::behind(const TView* p) const {
    for (std::size_t i = 1; i < children_.size(); ++i)
        if (children_[i].get() == p) return children_[i - 1].get();
    return nullptr;
}

TView* TGroup::inFrontOf(const TView* p) const {
    for (std::size_t i = 0; i + 1 < children_.size(); ++i)
        if (children_[i].get() == p) return children_[i + 1].get();
    return nullptr;
}

// The list is stored back to front, so it is copied in reverse.
std::vector<TView*> TGroup::subviews() const {
    std::vector<TView*> v;
    v.reserve(children_.size());
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) v.push_back(it->get());
    return v;
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    // The owner test passes over a view that an earlier callback took out of this group. Such a
    // view must outlive the walk, because its owner is still read.
    for (TView* p : subviews())
        if (p->owner == this && test(p)) return p;
    return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
    for (TView* p : subviews())
        if (p->owner == this) action(p);
}

TView* TGroup::FirstMatch(std::uint16_t aState, std::uint16_t aOptions) const {
    // All the bits asked for must be set, not just one of them; zero asks for nothing.
    return FirstThat([&](TView* p) { return (p->state & aState) == aState && (p->options & aOptions) == aOptions; });
}

// Puts p directly in front of target; a null target puts it behind all.
void TGroup::InsertView(std::unique_ptr<TView> p, TView* target) {
    // Set before Setup runs, so that a view can reach its group from there.
    p->owner = this;
    auto pos = children_.begin();
    if (target)
        for (auto it = children_.begin(); it != children_.end(); ++it)
            if (it->get() == target) {
                // The list runs back to front, so the place after target is the one directly in
                // front of it. A target that is not found leaves pos at the start, behind all.
                pos = it + 1;
                break;
            }
    TView* view = children_.insert(pos, std::move(p))->get();
    // Setup runs once in a view's life, though restacking and reinserting come through here again.
    // The flag is set first so that an insertion made from within Setup does not start it twice.
    if (!view->setUp_) {
        view->setUp_ = true;
        view->Setup();
    }
}

// Only unlinks: owner, state and current stay as they were. That lets moveInFrontOf restack a view
// without it losing focus; Remove does the rest for a view that really leaves.
std::unique_ptr<TView> TGroup::RemoveView(TView* p) {
    auto it = std::find_if(children_.begin(), children_.end(), [p](auto& c) { return c.get() == p; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<TView> out = std::move(*it);
    children_.erase(it);
    return out;
}

void TGroup::moveInFrontOf(TView* p, TView* target) {
    if (auto owned = RemoveView(p)) InsertView(std::move(owned), target);
}

void TGroup::Insert(TView* p) { InsertBefore(p, First()); }

void TGroup::InsertBefore(TView* p, TView* target) {
    // A view that already has an owner is refused, since two groups would otherwise both destroy
    // it.
    if (!p || p->owner) return;
    InsertBefore(std::unique_ptr<TView>(p), target);
}

void TGroup::InsertBefore(std::unique_ptr<TView> p, TView* target) {
    if (!p) return;
    // Centred on the group's size at this moment: a view 30 wide in a group 80 wide gets x = 25.
    if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
    TView* view = p.get();
    std::uint16_t saveState = view->state;
    // The view is linked while hidden and shown only once it has its place in the order. The saved
    // state decides on that, so a view inserted hidden stays hidden.
    view->Hide();
    InsertView(std::move(p), target);
    if (saveState & sfVisible) view->Show();
    if (GetState(sfActive)) view->SetState(sfActive, true);
    invalidate(view->screenArea());
}

TView* TGroup::Remove(TView* p) {
    if (!p || p->owner != this) return nullptr;
    std::uint16_t saveState = p->state;
    // Taken while p is still shown and linked, for the repaint once it has gone.
    const TRect area = p->screenArea();
    p->Hide();
    // Done while p still belongs to the group, so that it is told of losing focus and selection
    // like any other view.
    if (current == p) SetCurrent(nullptr, SelectMode::normalSelect);
    std::unique_ptr<TView> owned = RemoveView(p);
    p->owner = nullptr;
    // Hide was only for leaving. The flag goes back so that a later insertion shows the view
    // again.
    if (saveState & sfVisible) p->state |= sfVisible;
    p->state &= static_cast<std::uint16_t>(~sfExposed);
    invalidate(area);
    return owned.release();  // to whoever holds it: the caller of Delete or ExecView
}

std::unique_ptr<TView> TGroup::Delete(TView* p) { return std::unique_ptr<TView>(Remove(p)); }

// ---- focus ----------------------------------------------------------------

void TGroup::focusView(TView* p, bool enable) {
    // Only a group that has the focus itself hands it on; otherwise current is merely remembered,
    // and SetState focuses it when the group's turn comes.
    if (p && GetState(sfFocused)) p->SetState(sfFocused, enable);
}

void TGroup::selectView(TView* p, bool enable) {
    if (p) p->SetState(sfSelected, enable);
}

// The old view loses focus and selection before the new one gains them, and current changes last,
// so it still names the old view during those calls. enterSelect leaves the old view selected and
// leaveSelect does not select the new one again: ExecView uses the pair so that the view beneath a
// modal one stays selected throughout.
void TGroup::SetCurrent(TView* p, SelectMode mode) {
    if (current == p) return;
    focusView(current, false);
    if (mode != SelectMode::enterSelect) selectView(current, false);
    if (mode != SelectMode::leaveSelect) selectView(p, true);
    focusView(p, true);
    current = p;
    DrawView();
}

void TGroup::ResetCurrent() {
    // A view running modally here stays current while others come and go.
    if (current && current->GetState(sfModal)) return;
    SetCurrent(FirstMatch(sfVisible, ofSelectable), SelectMode::normalSelect);
}

bool TGroup::FocusNext(bool forwards) {
    if (children_.empty()) return false;
    // Walk the order from the current view: forwards goes towards the back.
    std::vector<TView*> order = subviews();  // front to back
    auto n = static_cast<int>(order.size());
    int start = 0;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<std::size_t>(i)] == current) start = i;
    // k runs up to n, so the current view is tried last, and finding only that one returns false.
    // Going backwards, n is added to keep the index from turning negative: from 0 of 4 the first
    // step gives 3.
    for (int k = 1; k <= n; ++k) {
        int i = forwards ? (start + k) % n : (start - k + n) % n;
        TView* p = order[static_cast<std::size_t>(i)];
        if (p->GetState(sfVisible) && (p->options & ofSelectable) && !p->GetState(sfDisabled)) {
            if (p != current) {
                p->Select();
                return true;
            }
            return false;
        }
    }
    return false;
}

void TGroup::SelectNext(bool forwards) { FocusNext(forwards); }

// ---- modal ----------------------------------------------------------------

std::uint16_t TGroup::Execute() {
    do {
        // Cleared for each round, so that when Valid refuses to close, the inner loop takes events
        // again.
        endState = 0;
        do {
            TEvent e;
            try {
                GetEvent(e);
                HandleEvent(e);
                // A handler marks an event as used by setting it to evNothing; what is left was
                // wanted by nobody.
                if (e.what != evNothing) EventError(e);
            } catch (const std::bad_alloc&) {
                // What the event was doing is dropped (its views own what
                // they had made); the program says so and goes on.
                if (TViewContext* c = findContext(); c && c->program) c->program->MemoryFailed();
            }
            // Runs after the event's handlers at this level have returned, also when one of them
            // ran out of memory.
            collectGarbage();
        } while (endState == 0);
    } while (!Valid(endState));
    return endState;
}

void TGroup::EndModal(std::uint16_t command) {
    // A command of 0 would not end the loop, which takes zero to mean "still running".
    if (GetState(sfModal)) endState = command;
    else TView::EndModal(command);
}

std::uint16_t TGroup::ExecView(TView* p) {
    if (!p) return cmCancel;
    // Undone however Execute ends: a hang-up unwinds through every modal
    // level, and each must give its view back to the caller that owns it.
    struct Restore {
        TViewContext& context;
        TGroup* group;
        TView* p;
        std::uint16_t saveOptions;
        TGroup* saveOwner;
        TView* saveTopView;
        TView* saveCurrent;
        TCommandSet saveCommands;
        ~Restore() {
            // A view without an owner was only borrowed for the run. Remove unlinks it without
            // destroying it, and the caller goes on owning it.
            if (!saveOwner && p->owner == group) group->Remove(p);
            // The view that was current may have been closed meanwhile (a
            // window list closes windows): then the front one takes over.
            const auto views = group->subviews();
            // Compared by pointer against the present list, so a view that was closed meanwhile is
            // not touched.
            if (std::find(views.begin(), views.end(), saveCurrent) != views.end())
                group->SetCurrent(saveCurrent, SelectMode::leaveSelect);
            else
                group->ResetCurrent();
            p->SetState(sfModal, false);
            p->options = saveOptions;
            context.topView = saveTopView;
            // The flag is raised only for a real difference, so a modal run that left the commands
            // alone announces no change.
            if (!(context.commands == saveCommands)) {
                context.commands = saveCommands;
                context.commandsChanged = true;
            }
        }
    } restore{context(), this, p, p->options, p->owner, context().topView, current, context().commands};
    // While it runs, the view is no candidate for FirstMatch or FocusNext. The destructor puts the
    // option back.
    p->options &= static_cast<std::uint16_t>(~ofSelectable);
    p->SetState(sfModal, true);
    // The view is already modal and current when it is inserted, so a ResetCurrent on the way
    // leaves it in place.
    SetCurrent(p, SelectMode::enterSelect);
    if (!restore.saveOwner) Insert(p);
    restore.context.topView = p;
    return p->Execute();
}

// ---- drawing --------------------------------------------------------------

void TGroup::Draw() { DrawSubViews(); }

std::optional<std::size_t> TGroup::coverOf(const TRect& clip, TPoint at) const {
    // From the front, so the nearest cover is found and as many views as possible are skipped.
    for (std::size_t i = children_.size(); i-- > 0;) {
        const TView* p = children_[i].get();
        if (!p->GetState(sfVisible) || !p->paintsWholeArea()) continue;
        TRect r(at + p->origin, at + p->origin + p->size);
        TRect c = clip;
        c.Union(r);
        // The union equals r only when clip lies wholly inside it: columns 5 to 15 within 0 to 80
        // add nothing, but 70 to 90 would widen it.
        if (c == r) return i;
    }
    return std::nullopt;
}

void TGroup::DrawSubViews() {
    TPaintTarget* t = paintPass();
    // Outside a paint pass there is nothing to draw on.
    if (!t) return;
    const TPoint saveOrigin = t->origin;
    const TRect saveClip = t->clip;
    // Views behind one that paints every cell of the area are not drawn.
    const std::size_t first = coverOf(saveClip, saveOrigin).value_or(0);
    const TPoint shadowSize = context().shadowSize;
    for (std::size_t i = first; i < children_.size(); ++i) {  // back to front
        TView* p = children_[i].get();
        if (!p->GetState(sfVisible)) continue;
        // Subviews draw in their own cells through the shared target, so origin and clip are set
        // for each one and put back afterwards. A nested group does the same from the values it
        // finds here.
        t->origin = saveOrigin + p->origin;
        t->clip = saveClip;
        t->clip.Intersect(TRect(t->origin, t->origin + p->size));
        if (!t->clip.Empty()) p->Draw();
        // Restored before the shadow, which lies outside the view and would be cut off by its
        // clip.
        t->origin = saveOrigin;
        t->clip = saveClip;
        if (p->GetState(sfShadow) && (shadowSize.x || shadowSize.y)) {
            TPoint ga = saveOrigin + p->origin;
            TPoint gb = ga + p->size;
            // A view from (10,5) to (30,15) with a shadow of (2,1) darkens (30,6) to (32,16) on
            // the right and (12,15) to (30,16) below. The corner belongs to the right strip alone,
            // so no cell is darkened twice. Views farther forward are painted later and cover the
            // shadow.
            t->darken(TRect(gb.x, ga.y + shadowSize.y, gb.x + shadowSize.x, gb.y + shadowSize.y), shadowAttr);
            t->darken(TRect(ga.x + shadowSize.x, gb.y, gb.x, gb.y + shadowSize.y), shadowAttr);
        }
    }
}

bool TGroup::coversInFront(const TView* p, const TRect& r) const {
    const TPoint shadowSize = context().shadowSize;
    std::size_t i = 0;
    while (i < children_.size() && children_[i].get() != p) ++i;
    // Starts one past p. If p is not in the group the index is already beyond the end and the
    // answer is false.
    for (++i; i < children_.size(); ++i) {
        const TView* f = children_[i].get();
        if (!f->GetState(sfVisible)) continue;
        TRect c = f->GetBounds();
        if (f->GetState(sfShadow)) {
            // The box is simply widened, so it takes in corner cells that the shadow leaves alone.
            // The answer may be true where nothing is covered, but a real overlap is not missed.
            c.b.x += std::max(shadowSize.x, 0);
            c.b.y += std::max(shadowSize.y, 0);
        }
        c.Intersect(r);
        if (!c.Empty()) return true;
    }
    return false;
}

// ---- TView overrides ------------------------------------------------------

void TGroup::ChangeBounds(const TRect& bounds) {
    // Measured against the old size, so it must come before SetBounds. Growing from 80 by 25 to
    // 100 by 30 gives (20,5), which each subview turns into its own new bounds.
    TPoint d = (bounds.b - bounds.a) - size;
    if (d.x == 0 && d.y == 0) {
        // A pure move: subviews are placed relative to the group and need no change.
        SetBounds(bounds);
        DrawView();
        return;
    }
    SetBounds(bounds);
    for (TView* p : subviews()) {
        TRect r;
        p->CalcBounds(r, d);
        p->ChangeBounds(r);
    }
    DrawView();
}

std::size_t TGroup::DataSize() {
    std::size_t total = 0;
    for (TView* p : subviews()) total += p->DataSize();
    return total;
}

// Subviews write one after another from the back, which is insertion order when each was put in
// front. Sizes 2 and 4 go to offsets 0 and 2, without padding. The record needs room for
// DataSize() bytes, and SetData must walk in the same order, or views would read each other's
// fields.
void TGroup::GetData(void* rec) {
    auto* bytes = static_cast<unsigned char*>(rec);
    std::size_t at = 0;
    auto views = subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        (*it)->GetData(bytes + at);
        at += (*it)->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    auto* bytes = static_cast<const unsigned char*>(rec);
    std::size_t at = 0;
    auto views = subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        (*it)->SetData(bytes + at);
        at += (*it)->DataSize();
    }
}

std::uint16_t TGroup::GetHelpCtx() {
    std::uint16_t h = hcNoContext;
    if (current) h = current->GetHelpCtx();
    // The group's own context serves when the current view has none.
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

void TGroup::deliver(TView* p, TEvent& event) {
    if (!p || p->owner != this) return;
    // A disabled view is cut off from mouse, keys, commands and pastes but still hears broadcasts.
    if (p->GetState(sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
    switch (phase) {
    case Phase::preProcess:
        if (!(p->options & ofPreProcess)) return;
        break;
    case Phase::postProcess:
        if (!(p->options & ofPostProcess)) return;
        break;
    default:
        break;
    }
    if (event.what & p->eventMask) p->HandleEvent(event);
}

namespace {

// The subviews, front to back, as they were when an event came: views that
// handle it may insert or remove others meanwhile. Every key goes through
// here at each level, so the common group's list is kept on the stack.
class SubviewSnapshot {
public:
    explicit SubviewSnapshot(const std::vector<std::unique_ptr<TView>>& children) : count_(children.size()) {
        // Above 64 subviews the list moves to the heap. Since views_ may point into the object
        // itself, copying is ruled out.
        TView** out = count_ <= kInline ? inline_ : (heap_.resize(count_), heap_.data());
        for (std::size_t i = 0; i < count_; ++i) out[i] = children[count_ - 1 - i].get();
        views_ = out;
    }
    SubviewSnapshot(const SubviewSnapshot&) = delete;
    SubviewSnapshot& operator=(const SubviewSnapshot&) = delete;

    TView* const* begin() const { return views_; }
    TView* const* end() const { return views_ + count_; }

private:
    static constexpr std::size_t kInline = 64;
    std::size_t count_;
    TView* inline_[kInline];
    std::vector<TView*> heap_;
    TView** views_ = nullptr;
};

} // namespace

void TGroup::HandleEvent(TEvent& event) {
    // The group acts on the event as a view first and may use it up before any subview sees it.
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & focusedEvents) {
        phase = Phase::preProcess;
        // The temporary lives until the loop ends. A current view that also has ofPreProcess gets
        // an event twice, here and in the focused phase, unless it clears it the first time.
        for (TView* p : SubviewSnapshot(children_)) {
            deliver(p, event);
            if (event.what == evNothing) break;
        }
        if (event.what != evNothing) {
            phase = Phase::focused;
            deliver(current, event);
        }
        if (event.what != evNothing) {
            phase = Phase::postProcess;
            for (TView* p : SubviewSnapshot(children_)) {
                deliver(p, event);
                if (event.what == evNothing) break;
            }
        }
        phase = Phase::focused;
    } else if (event.what & positionalEvents) {
        phase = Phase::focused;
        TView* target = FirstThat([&](TView* p) { return p->ContainsMouse(event); });
        // Only the frontmost view under the pointer is asked. If it is disabled the event goes no
        // further, rather than falling through to a view behind.
        deliver(target, event);
    } else {
        phase = Phase::focused;
        for (TView* p : SubviewSnapshot(children_)) {
            deliver(p, event);
            if (event.what == evNothing) break;
        }
    }
}

void TGroup::SetState(std::uint16_t aState, bool enable) {
    // The group's own bits change first, because focusView and others read them through GetState.
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) {
        // Only these two bits are passed to every subview. Focus goes to the current one alone,
        // and exposure only to those that are visible.
        for (TView* p : subviews()) p->SetState(aState & (sfActive | sfDragging), enable);
        DrawView();
    }
    if (aState & sfFocused) {
        if (current) current->SetState(sfFocused, enable);
    }
    if (aState & sfExposed) {
        for (TView* p : subviews())
            if (p->GetState(sfVisible)) p->SetState(sfExposed, enable);
    }
}

bool TGroup::Valid(std::uint16_t command) {
    if (command == cmReleasedFocus) {
        // Leaving a field concerns only the current view, and only if it asked to be checked
        // through ofValidate.
        return !current || !(current->options & ofValidate) || current->Valid(command);
    }
    for (TView* p : subviews())
        if (!p->Valid(command)) return false;
    return true;
}

void TGroup::EventError(TEvent& event) {
    // Climbs from owner to owner until an override deals with it; a group without an owner drops
    // the event.
    if (owner) owner->EventError(event);
}
