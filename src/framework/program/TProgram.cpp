#include "framework/program/TProgram.h"

#include "framework/program/TDeskTop.h"
#include "framework/menus/TMenuView.h"
#include "framework/menus/TStatusLine.h"
#include "framework/platform/Platform.h"

namespace {

// The framework's own colours, laid out by view group: desktop, menus, blue,
// cyan and gray windows, then gray, blue and cyan dialogs.
constexpr char kDefaultPalette[] =
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00"
    "\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30"
    "\x3F\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00"
    "\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70"
    "\x7F\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x78\x00";

} // namespace

TProgram::TProgram(Platform& platform) : TGroup(TRect(0, 0, 0, 0)), queue_(platform) {
    repaint_.screen = &screen_;
    context_.program = this;
    context_.platform = &platform;
    SafetyPool::install();
}

TProgram::~TProgram() {
    // The subviews go while the context they share still stands.
    while (TView* p = First()) Delete(p);
    SafetyPool::uninstall();
}

void TProgram::PrintStr(std::string_view text) { platform().writeStdout(text); }

void TProgram::Init() {
    InitScreen();
    lastFlushMs_ = platform().clock().monotonicMs();
    TPoint s = platform().screenSize();
    SetBounds(TRect(0, 0, s.x, s.y));
    screen_.resize(s.x, s.y);
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    InitDesktop();
    InitStatusLine();
    InitMenuBar();
    if (Desktop) Insert(Desktop);
    if (StatusLine) Insert(StatusLine);
    if (MenuBar) Insert(MenuBar);
    repaint_.invalidate();
}

void TProgram::InitScreen() {
    context_.palette = static_cast<int>(platform().paletteKind());
    context_.shadowSize = context_.palette == apMonochrome ? TPoint{0, 0} : TPoint{2, 1};
}

void TProgram::InitDesktop() {
    TRect r = GetExtent();
    r.a.y++;
    r.b.y--;
    Desktop = new TDeskTop(r);
}

void TProgram::InitMenuBar() {}
void TProgram::InitStatusLine() {}

TPalette TProgram::GetPalette() const { return TPalette(kDefaultPalette, sizeof kDefaultPalette - 1); }

void TProgram::Draw() {
    if (TPaintTarget* t = repaint_.pass) {
        // Cells no view paints are blank; under a view that paints all of
        // them (the desktop, for a window's scroll) blanks would be painted over.
        if (!coverOf(t->clip, t->origin))
            for (int y = t->clip.a.y; y < t->clip.b.y; ++y)
                for (int x = t->clip.a.x; x < t->clip.b.x; ++x) screen_.at(x, y) = {' ', 0x07};
    }
    TGroup::Draw();
}

void TProgram::Run() { Execute(); }

bool TProgram::LowMemory() const {
    return SafetyPool::spent() || platform().memory().availableBytes() < lowMemoryReserve;
}

void TProgram::MemoryFailed() {
    repaint_.invalidate();
    // A failure while the report itself runs ends only what it was doing.
    if (reportingMemory_) return;
    reportingMemory_ = true;
    SafetyPool::release();
    try {
        OutOfMemory();
    } catch (const std::bad_alloc&) {
        // Not even the report fits: the program goes on without it.
    }
    reportingMemory_ = false;
    repaint_.invalidate();
}

bool TProgram::accepts(TView& p) {
    if (LowMemory()) {
        OutOfMemory();
        return false;
    }
    return p.Valid(cmValid);
}

TView* TProgram::ValidView(TView* p) { return ValidView(std::unique_ptr<TView>(p)).release(); }

void TProgram::Idle() {
    // The pool is taken again once memory allows it with room to spare.
    if (SafetyPool::spent() && platform().memory().availableBytes() >= 2 * SafetyPool::kBytes)
        SafetyPool::refill();
    if (StatusLine) StatusLine->Update();
    if (context_.commandsChanged) {
        context_.commandsChanged = false;
        TEvent e = TEvent::broadcast(cmCommandSetChanged);
        HandleEvent(e);
    }
}

int TProgram::idleTimeoutMs() const { return -1; }

void TProgram::SetScreenSize(TPoint s) {
    s.x = std::max(s.x, 1);
    s.y = std::max(s.y, 1);
    screen_.resize(s.x, s.y);
    ChangeBounds(TRect(0, 0, s.x, s.y));
    // Placed from the new size itself, not by deltas, so that passing through
    // a screen too small for them loses nothing.
    if (Desktop) Desktop->ChangeBounds(TRect(0, 1, s.x, s.y - 1));
    if (StatusLine) StatusLine->ChangeBounds(TRect(0, s.y - 1, s.x, s.y));
    if (MenuBar) MenuBar->ChangeBounds(TRect(0, 0, s.x, 1));
    // Open menus are placed again from the bar as it now stands, each box
    // after the one that opened it.
    const std::vector<TView*> views = subviews();  // the front first
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (auto* m = dynamic_cast<TMenuView*>(*it); m && m != MenuBar) {
            TRect r;
            m->CalcBounds(r, {});
            m->ChangeBounds(r);
        }
    repaint_.invalidate();
}

void TProgram::flushScreen() {
    Platform& platform = this->platform();
    lastFlushMs_ = platform.clock().monotonicMs();
    if (!repaint_.dirty()) return;
    const TRect extent(0, 0, screen_.width(), screen_.height());
    TRect areas[TRepaint::kMaxAreas];
    const int n = repaint_.areas(extent, areas);
    const ScreenChanges changes = repaint_.changes(extent);
    repaint_.clean();
    // A pass for each area apart: a line scrolled in and the bar beside it
    // are two strips, not the window between them.
    for (int i = 0; i < n; ++i) {
        TPaintTarget target(screen_);
        target.clip = areas[i];
        repaint_.pass = &target;
        Draw();
        repaint_.pass = nullptr;
    }
    // The cursor belongs to the focused view at the end of the chain.
    TView* v = FocusedLeaf();
    bool visible = v != this && v->GetState(sfCursorVis) && v->GetState(sfFocused);
    TPoint at = visible ? v->MakeGlobal(v->cursor) : TPoint{0, 0};
    if (visible && !TRect(0, 0, screen_.width(), screen_.height()).Contains(at)) visible = false;
    platform.flush(screen_, at, visible, changes);
    flushed_ = true;
}

void TProgram::GetEvent(TEvent& event) {
    if (pending_.what != evNothing) {
        event = pending_;
        pending_ = TEvent{};
    } else {
        TPoint newSize;
        // Straight back from a wait that found nothing, a second look would
        // find nothing either: go on to the idle pass.
        auto r = waitedDry_ ? TEventQueue::Result::none : queue_.next(event, newSize, 0);
        waitedDry_ = false;
        for (;;) {
            if (r == TEventQueue::Result::event) break;
            if (r == TEventQueue::Result::hangup) throw TerminalHangup();
            if (r == TEventQueue::Result::resize) {
                SetScreenSize(newSize);
                r = queue_.next(event, newSize, 0);
                continue;
            }
            // What the events changed goes out first; the idle pass may then
            // add a change of its own (a gadget), flushed before the wait.
            // Nothing hurries the first frame: the gadgets go out with it.
            if (flushed_) flushScreen();
            Idle();
            flushScreen();
            r = queue_.next(event, newSize, idleTimeoutMs());
            if (r == TEventQueue::Result::none) {
                event = TEvent{};
                waitedDry_ = true;
                return;
            }
        }
        // While input keeps coming (a paste, a key held down, a flood) the
        // idle pass never comes: the screen still goes out that often.
        if (platform().clock().monotonicMs() - lastFlushMs_ >= frameIntervalMs) flushScreen();
    }
    // The status line's keys become commands before any view sees them.
    if (StatusLine && context_.dragDepth == 0) {
        auto* sl = StatusLine;
        if ((event.what & evKeyDown) ||
            ((event.what & evMouseDown) && FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == sl))
            sl->HandleEvent(event);
    }
}

void TProgram::PutEvent(TEvent& event) { pending_ = event; }

void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = GetAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9' && Desktop) {
            TEvent b = TEvent::broadcast(cmSelectWindowNum);
            b.message.infoLong = c - '0';
            Desktop->HandleEvent(b);
            if (b.what == evNothing) ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}
