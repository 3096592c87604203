#include "framework/menus/TMenu.h"

TMenu::TMenu(std::unique_ptr<TMenuItem> first) : items(std::move(first)), deflt(items.get()) {}

namespace {

template <class Add>
void collectHotKeys(const TMenu& menu, const Add& add) {
    for (TMenuItem* p = menu.items.get(); p; p = p->next.get()) {
        if (p->isSubMenu()) collectHotKeys(*p->subMenu, add);
        else if (!p->isSeparator() && p->keyCode != kbNoKey) add(p);
    }
}

} // namespace

void TMenu::makeHotKeys() const {
    hotKeys_.clear();
    collectHotKeys(*this, [this](TMenuItem* p) { hotKeys_.push_back({p->keyCode, p}); });
    hotKeysMade_ = true;
}

TMenuItem* TMenu::FindHotKey(TKeyCode keyCode) const {
    if (keyCode == kbNoKey) return nullptr;
    if (!hotKeysMade_) makeHotKeys();
    for (const HotKey& k : hotKeys_)
        if (k.keyCode == keyCode) return k.item;
    return nullptr;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) { return std::make_unique<TMenu>(std::move(items)); }
