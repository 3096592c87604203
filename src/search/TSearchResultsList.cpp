/*
 * Maps rows one to one onto the session's hits, with the range set once, at construction.
 */
#include "search/TSearchResultsList.h"

#include "search/SearchSession.h"

TSearchResultsList::TSearchResultsList(const TRect& bounds, TScrollBar* aScrollBar, SearchSession& aSession)
    : TListViewer(bounds, 1, nullptr, aScrollBar), session_(aSession) {
    SetRange(static_cast<int>(session_.hits().size()));
}

std::string TSearchResultsList::GetText(int item, int maxLen) {
    const auto& hits = session_.hits();
    // Row 0 of an empty result, like any row outside the hits, gives an empty text.
    if (item < 0 || item >= static_cast<int>(hits.size())) return {};
    return session_.describe(hits[static_cast<std::size_t>(item)], maxLen);
}
