#pragma once
// One key of the status line: the text shown ("~" marks the part drawn in
// the highlight colour; empty: the key takes no room), the key and the
// command it becomes. Items form a list that owns its tail.
#include "framework/views/Keys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TStatusItem {
    TStatusItem() = default;
    ~TStatusItem();
    TStatusItem(const TStatusItem&) = delete;
    TStatusItem& operator=(const TStatusItem&) = delete;

    std::unique_ptr<TStatusItem> next;
    std::string text;
    TKeyCode keyCode = kbNoKey;
    std::uint16_t command = 0;
};

std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, TKeyCode keyCode, std::uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
