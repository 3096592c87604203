/*
 * Builds a menu that owns its chain of items and searches it, submenus included, depth first for a
 * hot key.
 */
#include "framework/TMenu.h"

// items is declared before deflt, so it already holds the chain when deflt reads it.
TMenu::TMenu(std::unique_ptr<TMenuItem> first) : items(std::move(first)), deflt(items.get()) {}

TMenuItem* TMenu::FindHotKey(TKeyCode keyCode) const {
    if (keyCode == kbNoKey) return nullptr;
    for (TMenuItem* p = items.get(); p; p = p->next.get()) {
        if (p->isSubMenu()) {
            if (TMenuItem* found = p->subMenu->FindHotKey(keyCode)) return found;
        } else if (!p->isSeparator() && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) { return std::make_unique<TMenu>(std::move(items)); }
