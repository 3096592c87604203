#include "framework/menus/TMenuBar.h"

#include "framework/views/TGroup.h"

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu)
    : TMenuView(bounds), ownedMenu_(std::move(aMenu)) {
    menu = ownedMenu_.get();
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

TMenuBar::~TMenuBar() = default;

bool TMenuBar::compact() const {
    int x = 1;
    for (TMenuItem* p : Items())
        if (!p->isSeparator()) x += CStrLen(p->name) + 2;
    return x > size.x;
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
    const bool tight = compact();
    int x = tight ? 0 : 1;
    for (TMenuItem* p : Items()) {
        if (p->isSeparator()) continue;
        int w = CStrLen(p->name) + (tight ? 0 : 2);
        if (p == item) return TRect(x, 0, x + w, 1);
        x += w + (tight ? 1 : 0);
    }
    return TRect();
}

int TMenuBar::TitlesEnd() const {
    int end = 0;
    for (TMenuItem* p : Items()) {
        if (p->isSeparator()) continue;
        TRect r = GetItemRect(p);
        if (r.b.x <= size.x) end = r.b.x;
    }
    return end;
}

TPoint TMenuBar::SubMenuOrigin(const TMenuItem* item) const {
    // Below the title, its left blank column under the title's first blank.
    TRect r = GetItemRect(item);
    return {origin.x + r.a.x, origin.y + r.b.y};
}

void TMenuBar::Draw() {
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), size.x);
    const int pad = compact() ? 0 : 1;
    for (TMenuItem* p : Items()) {
        if (p->isSeparator()) continue;
        TRect r = GetItemRect(p);
        if (r.b.x > size.x) continue;  // a title that does not fit is left out
        std::uint16_t color = ItemColor(p, p == current);
        b.MoveChar(r.a.x, ' ', static_cast<std::uint8_t>(color), r.width());
        b.MoveCStr(r.a.x + pad, p->name, color);
    }
    WriteLine(0, 0, size.x, size.y, b);
}

// Runs the menu with the event that started it put back first, so that the
// loop itself opens the title under the pointer or of the hot letter.
void TMenuBar::run(TEvent& trigger) {
    TEvent again = trigger;
    ClearEvent(trigger);
    PutEvent(again);
    current = Items().empty() ? nullptr : Items().front();
    std::uint16_t command = owner ? owner->ExecView(this) : Execute();
    if (command != 0 && CommandEnabled(command)) {
        TEvent e = TEvent::command(command);
        PutEvent(e);
    }
}

void TMenuBar::HandleEvent(TEvent& event) {
    TMenuView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        if (MouseInView(event.mouse.where)) run(event);
        break;
    case evKeyDown:
        if (char alt = GetAltChar(event.keyDown.keyCode); alt && FindItem(alt)) {
            run(event);
        } else if (TMenuItem* p = HotKey(event.keyDown.keyCode); p && CommandEnabled(p->command)) {
            TEvent e = TEvent::command(p->command);
            ClearEvent(event);
            PutEvent(e);
        }
        break;
    case evCommand:
        if (event.message.command == cmMenu) run(event);
        break;
    default:
        break;
    }
}
