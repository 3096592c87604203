#pragma once
// The results of a search: how many hits in how many lessons, and their
// list. Enter, "Ir" or a double click ends it with cmOK on the focused hit.
#include "framework/dialogs/TDialog.h"

class SearchSession;
class TSearchResultsList;
class TStaticText;
class TScrollBar;
class TButton;

class TSearchResultsDialog : public TDialog {
public:
    TSearchResultsDialog(TPoint desktopSize, SearchSession& session);

    TSearchResultsList* list = nullptr;  // a subview; not owning

    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;

private:
    void layOut();

    TStaticText* count_ = nullptr;
    TScrollBar* bar_ = nullptr;
    TButton* go_ = nullptr;
    TButton* cancel_ = nullptr;
};
