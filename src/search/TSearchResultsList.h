#pragma once
// The rows of the search results: one per hit, in course order, each with
// its lesson's title, its line number and the line around it. Rows are
// made as they come into view, so thousands of hits cost no more than ten.
#include "framework/dialogs/TListViewer.h"

class SearchSession;

class TSearchResultsList : public TListViewer {
public:
    TSearchResultsList(const TRect& bounds, TScrollBar* aScrollBar, SearchSession& aSession);

    std::string GetText(int item, int maxLen) override;

private:
    SearchSession& session_;
};
