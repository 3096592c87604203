#pragma once
// The list that a history button opens under its input line: the entries
// newest first. Enter, Space or a double click takes the focused one; Esc or
// a click outside goes without.
#include "framework/windows/TWindow.h"

#include <string>
#include <vector>

class TListBox;

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, std::vector<std::string> entries);

    TListBox* viewer = nullptr;  // a subview; not owning

    // The entry focused when the window ended with cmOK.
    std::string selection() const;

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
};
