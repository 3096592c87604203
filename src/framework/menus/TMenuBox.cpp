#include "framework/menus/TMenuBox.h"

#include "framework/views/TGroup.h"

#include <algorithm>

namespace {

constexpr char kSubMenuMarker = '\x10';  // ►

constexpr char kMoreAbove = '\x1E';  // ▲
constexpr char kMoreBelow = '\x1F';  // ▼

// Inside the limits, below the bar: as tall as the room there is when that
// is less than the items need.
TRect placed(const TRect& bounds, TPoint size, int top) {
    TRect r = bounds;
    top = std::min(top, r.a.y);
    size.y = std::min(size.y, std::max(3, r.b.y - top));
    if (r.a.x + size.x > r.b.x) r.a.x = std::max(0, r.b.x - size.x);
    if (r.a.y + size.y > r.b.y) r.a.y = std::max(top, r.b.y - size.y);
    r.b = r.a + size;
    return r;
}

// The first row a box may take: the one below the bar its menus drop from.
int topRow(TMenuView* parent) {
    TMenuView* top = parent ? parent->TopMenu() : nullptr;
    return top && top->IsHorizontal() ? top->origin.y + top->size.y : 0;
}

} // namespace

TPoint TMenuBox::SizeFor(const TMenu* aMenu) {
    // Blank, frame and blank on each side of the widest name, and two blanks
    // between the name and its key text (or the room for the marker).
    int w = 10, h = 2;
    if (aMenu)
        for (const TMenuItem* p = aMenu->items.get(); p; p = p->next.get()) {
            ++h;
            if (p->isSeparator()) continue;
            int need = CStrLen(p->name) + 6;
            if (p->isSubMenu()) need += 3;
            else if (!p->keyText.empty()) need += CStrLen(p->keyText) + 2;
            w = std::max(w, need);
        }
    return {w, h};
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(placed(bounds, SizeFor(aMenu), topRow(aParentMenu)), aMenu, aParentMenu), wanted_(bounds.a) {
    state |= sfShadow;
}

void TMenuBox::CalcBounds(TRect& bounds, TPoint delta) {
    if (!owner) {
        TMenuView::CalcBounds(bounds, delta);
        return;
    }
    const TPoint at = parentMenu && parentMenu->current ? parentMenu->SubMenuAt(parentMenu->current) : wanted_;
    bounds = placed(TRect(at, owner->size), SizeFor(menu), topRow(parentMenu));
}

void TMenuBox::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    if (current) MakeVisible(current);
    first_ = std::clamp(first_, 0, std::max(0, count() - rows()));
    DrawView();
}

int TMenuBox::count() const { return static_cast<int>(Items().size()); }

int TMenuBox::indexOf(const TMenuItem* item) const {
    int i = 0;
    for (TMenuItem* p : Items()) {
        if (p == item) return i;
        ++i;
    }
    return -1;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
    int i = indexOf(item);
    if (i < first_ || i >= first_ + rows()) return TRect();  // scrolled out of view
    int y = 1 + i - first_;
    return TRect(2, y, size.x - 2, y + 1);
}

void TMenuBox::MakeVisible(const TMenuItem* item) {
    int i = indexOf(item);
    int was = first_;
    if (i >= 0 && i < first_) first_ = i;
    if (i >= first_ + rows()) first_ = i - rows() + 1;
    first_ = std::clamp(first_, 0, std::max(0, count() - rows()));
    if (first_ != was) DrawView();
}

TMenuItem* TMenuBox::ItemAt(TPoint local, bool scroll) {
    // On a marker: one more item that way, and it is the one pointed at.
    const bool above = local.y == 0 && first_ > 0;
    const bool below = local.y == size.y - 1 && first_ + rows() < count();
    if (scroll && (above || below) && local.x >= 0 && local.x < size.x) {
        std::vector<TMenuItem*> items = Items();
        first_ += above ? -1 : 1;
        DrawView();
        TMenuItem* p = items[static_cast<std::size_t>(above ? first_ : first_ + rows() - 1)];
        return p->isSeparator() ? nullptr : p;
    }
    return TMenuView::ItemAt(local, scroll);
}

void TMenuBox::Draw() {
    const auto frameColor = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b(size.x);
    auto frameRow = [&](char left, char fill, char right) {
        b.MoveChar(0, ' ', frameColor, size.x);
        b.MoveChar(1, left, frameColor, 1);
        b.MoveChar(2, fill, frameColor, size.x - 4);
        b.MoveChar(size.x - 2, right, frameColor, 1);
    };
    const std::vector<TMenuItem*> items = Items();
    const int n = static_cast<int>(items.size());
    const int shown = std::min(rows(), n - first_);
    frameRow('\xDA', '\xC4', '\xBF');  // ┌─┐
    if (first_ > 0) b.MoveChar(size.x / 2, kMoreAbove, frameColor, 1);
    WriteLine(0, 0, size.x, 1, b);
    int y = 1;
    for (int i = first_; i < first_ + shown; ++i) {
        TMenuItem* p = items[static_cast<std::size_t>(i)];
        if (p->isSeparator()) {
            frameRow('\xC3', '\xC4', '\xB4');  // ├─┤
        } else {
            std::uint16_t color = ItemColor(p, p == current);
            frameRow('\xB3', ' ', '\xB3');  // │ │
            b.MoveChar(2, ' ', static_cast<std::uint8_t>(color), size.x - 4);
            b.MoveCStr(3, p->name, color);
            if (p->isSubMenu()) b.MoveChar(size.x - 4, kSubMenuMarker, static_cast<std::uint8_t>(color), 1);
            else if (!p->keyText.empty())
                b.MoveStr(size.x - 3 - static_cast<int>(p->keyText.size()), p->keyText,
                          static_cast<std::uint8_t>(color));
        }
        WriteLine(0, y++, size.x, 1, b);
    }
    frameRow('\xC0', '\xC4', '\xD9');  // └─┘
    if (first_ + shown < n) b.MoveChar(size.x / 2, kMoreBelow, frameColor, 1);
    WriteLine(0, y, size.x, 1, b);
}
