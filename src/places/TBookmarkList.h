#pragma once
// The rows of the bookmarks: one per bookmark, oldest first, each with its
// lesson's title, its line number and that line's text. Del removes the
// focused one from the list and from the bookmarks themselves.
#include "framework/dialogs/TListViewer.h"
#include "state/DesktopState.h"

#include <string>
#include <vector>

class TBookmarkList : public TListViewer {
public:
    TBookmarkList(const TRect& bounds, TScrollBar* aScrollBar, std::vector<DesktopState::Bookmark>& marks);

    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;
    void RemoveFocused();

    // A bookmark's row, code page 437.
    static std::string describe(const DesktopState::Bookmark& mark);

private:
    std::vector<DesktopState::Bookmark>& marks_;
    std::vector<std::string> rows_;
};
