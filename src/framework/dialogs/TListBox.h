#pragma once
// A list viewer over a list of strings (code page 437) that it owns. Its data
// record is the focused item's index, an int.
#include "framework/dialogs/TListViewer.h"

#include <string>
#include <vector>

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);

    // Replaces the items; the focus goes to the first.
    void NewList(std::vector<std::string> aList);
    const std::vector<std::string>& List() const { return items_; }

    std::string GetText(int item, int maxLen) override;
    std::size_t DataSize() override { return sizeof(int); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

private:
    std::vector<std::string> items_;
};
