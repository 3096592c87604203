#pragma once
// The status keys for a range of help contexts (both ends included).
// Definitions form a list that owns its tail; the first whose range holds
// the current help context is the one shown.
#include "framework/menus/TStatusItem.h"

#include <cstdint>
#include <memory>

struct TStatusDef {
    TStatusDef() = default;
    ~TStatusDef();
    TStatusDef(const TStatusDef&) = delete;
    TStatusDef& operator=(const TStatusDef&) = delete;

    std::unique_ptr<TStatusDef> next;
    std::uint16_t min = 0;
    std::uint16_t max = 0;
    std::unique_ptr<TStatusItem> items;

    bool covers(std::uint16_t helpCtx) const { return min <= helpCtx && helpCtx <= max; }
};

std::unique_ptr<TStatusDef> NewStatusDef(std::uint16_t min, std::uint16_t max, std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);
