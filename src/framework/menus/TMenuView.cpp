#include "framework/menus/TMenuView.h"

#include "framework/views/TGroup.h"
#include "framework/menus/TMenuBox.h"

#include <cctype>

namespace {
// normal, disabled, shortcut, selected, selected disabled, selected shortcut
constexpr char kMenuPalette[] = "\x02\x03\x04\x05\x06\x07";
} // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TView(bounds), menu(aMenu), parentMenu(aParentMenu) {
    eventMask |= evBroadcast;
}

TPalette TMenuView::GetPalette() const { return TPALETTE(kMenuPalette); }

std::uint16_t TMenuView::ItemColor(const TMenuItem* item, bool selected) const {
    if (item && item->enabled(*this)) return GetColor(selected ? 0x0604 : 0x0301);
    return GetColor(selected ? 0x0505 : 0x0202);
}

std::vector<TMenuItem*> TMenuView::Items() const {
    std::vector<TMenuItem*> v;
    if (menu)
        for (TMenuItem* p = menu->items.get(); p; p = p->next.get()) v.push_back(p);
    return v;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* m = this;
    while (m->parentMenu) m = m->parentMenu;
    return m;
}

TMenuItem* TMenuView::FindItem(char ch) const {
    auto u = static_cast<unsigned char>(ch);
    char want = u < 0x80 ? static_cast<char>(std::toupper(u)) : ch;
    if (want == 0) return nullptr;
    for (TMenuItem* p : Items())
        if (p->enabled(*this) && p->hotLetter() == want) return p;
    return nullptr;
}

TMenuItem* TMenuView::HotKey(TKeyCode keyCode) {
    TMenuView* top = TopMenu();
    return top->menu ? top->menu->FindHotKey(keyCode) : nullptr;
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    return std::make_unique<TMenuBox>(bounds, aMenu, aParentMenu);
}

std::uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* m = this; m; m = m->parentMenu)
        if (m->current && !m->current->isSeparator() && m->current->helpCtx != hcNoContext)
            return m->current->helpCtx;
    return helpCtx;
}

void TMenuView::HandleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) DrawView();
}

// ---- the modal loop -------------------------------------------------------

TMenuItem* TMenuView::startItem() const {
    if (menu && menu->deflt && !menu->deflt->isSeparator()) return menu->deflt;
    return step(nullptr, 1);
}

// The next item in a direction, round the end, never a separator; from null
// the first (or last) one.
TMenuItem* TMenuView::step(TMenuItem* from, int direction) const {
    std::vector<TMenuItem*> items = Items();
    auto n = static_cast<int>(items.size());
    if (n == 0) return nullptr;
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (items[static_cast<std::size_t>(i)] == from) at = i;
    if (at < 0) at = direction > 0 ? n - 1 : 0;
    for (int k = 1; k <= n; ++k) {
        int i = ((at + direction * k) % n + n) % n;
        if (!items[static_cast<std::size_t>(i)]->isSeparator()) return items[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

TMenuItem* TMenuView::ItemAt(TPoint local, bool) {
    for (TMenuItem* p : Items())
        if (GetItemRect(p).Contains(local)) return p->isSeparator() ? nullptr : p;
    return nullptr;
}

void TMenuView::trackMouse(TPoint where, bool scroll) { current = ItemAt(MakeLocal(where), scroll); }

// Over the item of the parent menu that opened this one: that counts as
// being in this menu, so that a box stays open under the pointer that opened it.
bool TMenuView::mouseOnOpener(TPoint where) const {
    if (!parentMenu || !parentMenu->current) return false;
    return parentMenu->GetItemRect(parentMenu->current).Contains(parentMenu->MakeLocal(where));
}

bool TMenuView::mouseInParents(TPoint where) const {
    for (const TMenuView* m = parentMenu; m; m = m->parentMenu)
        if (m->MouseInView(where)) return true;
    return false;
}

TPoint TMenuView::SubMenuOrigin(const TMenuItem* item) const {
    // A box opens its submenus beside itself, the first item on the row of
    // the item that opened it.
    TRect r = GetItemRect(item);
    return {origin.x + size.x, origin.y + r.a.y - 1};
}

std::uint16_t TMenuView::openSubMenu(TMenuItem* item, bool& escaped) {
    escaped = false;
    if (!owner || !item->subMenu) return 0;
    TPoint a = SubMenuOrigin(item);
    std::unique_ptr<TMenuView> box = TopMenu()->NewSubView(TRect(a, owner->size), item->subMenu.get(), this);
    std::uint16_t result = owner->ExecView(box.get());
    escaped = box->escaped_;
    return result;
}

TMenuView::Action TMenuView::onKey(TEvent& e, std::uint16_t& result, bool& autoSelect) {
    const bool bar = IsHorizontal();
    switch (e.keyDown.keyCode) {
    case kbUp:
    case kbDown:
        if (bar) {
            if (current && current->isSubMenu()) return Action::select;
        } else {
            current = step(current, e.keyDown.keyCode == kbDown ? 1 : -1);
        }
        return Action::none;
    case kbLeft:
    case kbRight:
        if (parentMenu) return Action::leave;  // the bar moves
        if (bar) current = step(current, e.keyDown.keyCode == kbRight ? 1 : -1);
        return Action::none;
    case kbHome:
        current = step(nullptr, 1);
        return Action::none;
    case kbEnd:
        current = step(nullptr, -1);
        return Action::none;
    case kbEnter:
        if (bar) autoSelect = true;
        return Action::select;
    case kbEsc:
        escaped_ = true;
        ClearEvent(e);
        return Action::leave;
    default:
        break;
    }
    // Hot letters: Alt with a letter looks at the bar first (a box hands it
    // over), a plain letter at this menu.
    if (char alt = GetAltChar(e.keyDown.keyCode)) {
        TMenuView* top = TopMenu();
        if (top != this && top->FindItem(alt)) return Action::leave;
        if (TMenuItem* p = FindItem(alt)) {
            current = p;
            return Action::select;
        }
    } else if (TMenuItem* p = FindItem(static_cast<char>(e.keyDown.charCode()))) {
        current = p;
        return Action::select;
    }
    if (TMenuItem* p = HotKey(e.keyDown.keyCode); p && CommandEnabled(p->command)) {
        result = p->command;
        return Action::leave;
    }
    return Action::none;
}

std::uint16_t TMenuView::Execute() {
    bool autoSelect = false;  // the bar: open the highlighted title by itself
    std::uint16_t result = 0;
    TEvent e;
    escaped_ = false;
    if (!current) current = startItem();
    MakeVisible(current);
    TMenuItem* shown = nullptr;
    DrawView();
    for (;;) {
        Action action = Action::none;
        GetEvent(e);
        switch (e.what) {
        case evMouseDown:
            if (MouseInView(e.mouse.where) || mouseOnOpener(e.mouse.where)) {
                trackMouse(e.mouse.where, true);
                if (IsHorizontal()) autoSelect = true;
            } else {
                action = Action::leave;  // a parent takes it up, or all levels close
            }
            break;
        case evMouseMove:
            if (e.mouse.buttons) {
                if (MouseInView(e.mouse.where) || mouseOnOpener(e.mouse.where)) trackMouse(e.mouse.where, true);
                else if (mouseInParents(e.mouse.where)) action = Action::leave;
            }
            break;
        case evMouseAuto:
            // Held still over a box's scroll marker: it goes on scrolling.
            if (!IsHorizontal() && MouseInView(e.mouse.where)) trackMouse(e.mouse.where, true);
            break;
        case evMouseWheel:
            if (!IsHorizontal() && MouseInView(e.mouse.where))
                current = step(current, e.mouse.wheel == mwUp ? -1 : 1);
            break;
        case evMouseUp:
            if (MouseInView(e.mouse.where)) {
                trackMouse(e.mouse.where, false);
                if (!current) {
                    if (IsHorizontal()) action = Action::leave;  // released on the empty part of the bar
                } else if (!(IsHorizontal() && current->isSubMenu())) {
                    action = Action::select;
                }
            } else if (!mouseOnOpener(e.mouse.where)) {
                action = Action::leave;
            }
            break;
        case evKeyDown:
            action = onKey(e, result, autoSelect);
            break;
        case evCommand:
            if (e.message.command == cmMenu) {
                autoSelect = false;
                if (parentMenu) action = Action::leave;
                else ClearEvent(e);
            } else {
                action = Action::leave;  // a command from elsewhere ends the menu and then runs
            }
            break;
        default:
            break;
        }
        if (shown != current) {
            shown = current;
            MakeVisible(current);
            DrawView();
        }
        if ((action == Action::select || (action == Action::none && autoSelect)) && current &&
            !current->isSeparator() && result == 0) {
            if (current->isSubMenu()) {
                // The box sees the mouse event that opened it, so a drag goes on there.
                if (e.what & (evMouseDown | evMouseMove)) PutEvent(e);
                bool escaped = false;
                result = openSubMenu(current, escaped);
                // Leaving a box any way but Esc keeps the bar's menus dropped.
                if (IsHorizontal()) autoSelect = !escaped;
                if (result == 0 && action == Action::select) action = Action::none;
            } else if (action == Action::select) {
                result = current->command;
            }
        }
        if (result != 0 && CommandEnabled(result)) {
            action = Action::leave;
            ClearEvent(e);
        } else {
            result = 0;
            if (action == Action::select) action = Action::none;  // a disabled item: stay
        }
        if (action == Action::leave) break;
    }
    if (e.what != evNothing && (parentMenu || e.what == evCommand)) PutEvent(e);
    if (current) {
        if (menu) menu->deflt = current;
        current = nullptr;
        DrawView();
    }
    return result;
}
