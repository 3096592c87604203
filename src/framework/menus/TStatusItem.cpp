/*
 * Builds single keys and frees the tail iteratively: a node is deleted with next already empty, so
 * a long list costs no recursion.
 */
#include "framework/menus/TStatusItem.h"

TStatusItem::~TStatusItem() {
    std::unique_ptr<TStatusItem> p = std::move(next);
    while (p) p = std::move(p->next);
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, TKeyCode keyCode, std::uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
    auto item = std::make_unique<TStatusItem>();
    item->text = text;
    item->keyCode = keyCode;
    item->command = command;
    item->next = std::move(next);
    return item;
}
