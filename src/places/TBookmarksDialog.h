#pragma once
// The bookmarks in a list. Enter, "Ir" or a double click ends it with cmOK
// on the focused one; Del or "Quitar" removes the focused one.
#include "framework/dialogs/TDialog.h"
#include "state/DesktopState.h"

#include <vector>

class TBookmarkList;

class TBookmarksDialog : public TDialog {
public:
    TBookmarksDialog(TPoint desktopSize, std::vector<DesktopState::Bookmark>& marks);

    TBookmarkList* list = nullptr;  // a subview; not owning

    void HandleEvent(TEvent& event) override;
};
