#pragma once
// A list of menu items and the one to start on when the menu is opened.
#include "framework/TMenuItem.h"

#include <memory>

struct TMenu {
    explicit TMenu(std::unique_ptr<TMenuItem> first = nullptr);

    std::unique_ptr<TMenuItem> items;
    TMenuItem* deflt = nullptr;  // not owning: one of items

    // The item with this hot key anywhere in the tree, or null.
    TMenuItem* FindHotKey(TKeyCode keyCode) const;
};

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);
