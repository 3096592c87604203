/*
 * Supplies TListViewer with texts from an owned vector and stores the focus position as the data
 * record.
 */
#include "framework/dialogs/TListBox.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {}

void TListBox::NewList(std::vector<std::string> aList) {
    items_ = std::move(aList);
    // Reset before SetRange, which focuses whatever index it finds here.
    focused = 0;
    topItem = 0;
    SetRange(static_cast<int>(items_.size()));
}

std::string TListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(items_.size())) return {};
    const std::string& s = items_[static_cast<std::size_t>(item)];
    return s.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TListBox::GetData(void* rec) {
    // Copied as bytes, since a record inside a larger buffer may not be aligned for an int.
    const int f = focused;
    std::memcpy(rec, &f, sizeof f);
}

void TListBox::SetData(const void* rec) {
    int f = 0;
    std::memcpy(&f, rec, sizeof f);
    // Clamps the index and ignores it while the list is empty, so the items must be loaded first.
    FocusItemNum(f);
}
