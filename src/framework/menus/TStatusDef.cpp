/*
 * Makes list nodes and unlinks a dying list in a loop, each node losing its tail before deletion,
 * so destructors do not nest with its length.
 */
#include "framework/menus/TStatusDef.h"

TStatusDef::~TStatusDef() {
    std::unique_ptr<TStatusDef> p = std::move(next);
    while (p) p = std::move(p->next);
}

std::unique_ptr<TStatusDef> NewStatusDef(std::uint16_t min, std::uint16_t max, std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
    auto def = std::make_unique<TStatusDef>();
    def->min = min;
    def->max = max;
    def->items = std::move(items);
    def->next = std::move(next);
    return def;
}
