#pragma once
// A list of menu items and the one to start on when the menu is opened.
#include "framework/menus/TMenuItem.h"

#include <memory>
#include <vector>

struct TMenu {
    explicit TMenu(std::unique_ptr<TMenuItem> first = nullptr);

    std::unique_ptr<TMenuItem> items;
    TMenuItem* deflt = nullptr;  // not owning: one of items

    // The item with this hot key anywhere in the tree, or null; the first
    // one in menu order where two share a key.
    TMenuItem* FindHotKey(TKeyCode keyCode) const;
    // Every key press asks the menu bar for its hot keys, so they are
    // looked up in a table made from the tree on the first lookup. Whoever
    // changes the tree afterwards (items added or taken away, here or in a
    // submenu, or given other keys) calls this on the menu looked up in.
    void Changed() { hotKeysMade_ = false; }

private:
    struct HotKey {
        TKeyCode keyCode;
        TMenuItem* item;
    };
    void makeHotKeys() const;

    mutable std::vector<HotKey> hotKeys_;  // in menu order
    mutable bool hotKeysMade_ = false;
};

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);
