#include "framework/program/TDeskTop.h"

#include "framework/program/TBackground.h"
#include "framework/windows/TWindow.h"

#include <algorithm>
#include <cmath>

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TDeskTop::Setup() {
    background = InitBackground();
    if (background) InsertBefore(background, nullptr);
}

TBackground* TDeskTop::InitBackground() { return new TBackground(GetExtent(), '\xB0'); }

std::vector<TView*> TDeskTop::tileableViews() const {
    std::vector<TView*> v;
    for (TView* p : subviews())
        if ((p->options & ofTileable) && p->GetState(sfVisible)) v.push_back(p);
    return v;
}

TRect tileRect(const TRect& r, int n, int i) {
    // Columns first, so that two windows stand side by side on a wide screen;
    // the last row shares its width among the windows left over.
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + cols - 1) / cols;
    int row = i / cols;
    int inRow = row == rows - 1 ? n - cols * (rows - 1) : cols;
    int col = i - row * cols;
    int w = r.width(), h = r.height();
    return TRect(r.a.x + w * col / inRow, r.a.y + h * row / rows, r.a.x + w * (col + 1) / inRow,
                 r.a.y + h * (row + 1) / rows);
}

void TDeskTop::Tile(const TRect& r) {
    auto views = tileableViews();
    int n = static_cast<int>(views.size());
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        TRect t = tileRect(r, n, i);
        views[static_cast<std::size_t>(i)]->Locate(t);
    }
    DrawView();
}

void TDeskTop::Cascade(const TRect& r) {
    auto views = tileableViews();  // front first
    int n = static_cast<int>(views.size());
    if (n == 0) return;
    TPoint min, max;
    views.front()->SizeLimits(min, max);
    // Each window one cell right and down of the one behind it, as far as the
    // smallest window size allows.
    int room = std::max(0, std::min(r.width() - min.x, r.height() - min.y));
    for (int k = 0; k < n; ++k) {
        int fromBack = n - 1 - k;
        int off = std::min(fromBack, room);
        TRect t(r.a.x + off, r.a.y + off, r.b.x, r.b.y);
        views[static_cast<std::size_t>(k)]->Locate(t);
    }
    DrawView();
}

bool TDeskTop::paintsWholeArea() const {
    const TView* b = background;
    return b && b->owner == this && b->GetState(sfVisible) && b->GetBounds() == GetExtent() && b->paintsWholeArea();
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
    // Windows show their own bounds fitted to the new size (TWindow::CalcBounds).
    TGroup::ChangeBounds(bounds);
    if (background) background->ChangeBounds(GetExtent());
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmNext:
        FocusNext(false);
        ClearEvent(event);
        break;
    case cmPrev:
        // Behind the last window that could be selected, not behind all: a
        // window that takes no part (one that fills the desktop, say) would
        // hide it.
        if (current) {
            TView* last = nullptr;
            for (TView* p : subviews())
                if (p != current && p->GetState(sfVisible) && (p->options & ofSelectable)) last = p;
            if (last) current->PutInFrontOf(last->NextView());
        }
        ClearEvent(event);
        break;
    default:
        break;
    }
}
