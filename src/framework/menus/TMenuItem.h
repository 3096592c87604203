#pragma once
// One entry of a menu: a command item, a separator line or a submenu. Items
// form a singly linked list that owns its tail, so a menu owns all its items
// and their submenus.
#include "framework/views/Commands.h"
#include "framework/views/Keys.h"

class TView;

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TMenu;

struct TMenuItem {
    TMenuItem();
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::unique_ptr<TMenuItem> next;
    std::string name;          // "~" marks the hot letter; empty for a separator
    std::uint16_t command = 0;  // 0 for a separator or a submenu
    TKeyCode keyCode = kbNoKey; // the item's hot key, anywhere in the program
    std::uint16_t helpCtx = hcNoContext;
    std::string keyText;        // shown at the right; empty for none
    std::unique_ptr<TMenu> subMenu;

    bool isSeparator() const { return name.empty(); }
    bool isSubMenu() const { return subMenu != nullptr; }
    // Whether choosing it does something now: a submenu always, a command
    // item while its command is enabled, a separator never.
    bool enabled(const TView& menu) const;
    // The hot letter (upper case), 0 for none.
    char hotLetter() const;
};

std::unique_ptr<TMenuItem> NewItem(std::string_view name, std::string_view keyText, TKeyCode keyCode,
                                   std::uint16_t command, std::uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string_view name, std::uint16_t helpCtx, std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);

// The hot letter of a "~"-marked label (upper case), 0 for none.
char HotLetterOf(std::string_view label);
