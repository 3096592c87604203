#include "framework/menus/TMenuItem.h"

#include "framework/menus/TMenu.h"
#include "framework/views/TView.h"

#include <cctype>

TMenuItem::TMenuItem() = default;

TMenuItem::~TMenuItem() {
    // Unlink the tail one by one, so a long list is not freed by recursion.
    std::unique_ptr<TMenuItem> p = std::move(next);
    while (p) p = std::move(p->next);
}

bool TMenuItem::enabled(const TView& menu) const {
    if (isSeparator()) return false;
    if (isSubMenu()) return true;
    return menu.CommandEnabled(command);
}

char TMenuItem::hotLetter() const { return HotLetterOf(name); }

char HotLetterOf(std::string_view label) {
    auto at = label.find('~');
    if (at == std::string_view::npos || at + 1 >= label.size() || label[at + 1] == '~') return 0;
    auto c = static_cast<unsigned char>(label[at + 1]);
    return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
}

std::unique_ptr<TMenuItem> NewItem(std::string_view name, std::string_view keyText, TKeyCode keyCode,
                                   std::uint16_t command, std::uint16_t helpCtx, std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->name = name;
    item->keyText = keyText;
    item->keyCode = keyCode;
    item->command = command;
    item->helpCtx = helpCtx;
    item->next = std::move(next);
    return item;
}

std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->next = std::move(next);
    return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string_view name, std::uint16_t helpCtx, std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->name = name;
    item->helpCtx = helpCtx;
    item->subMenu = std::move(subMenu);
    item->next = std::move(next);
    return item;
}
