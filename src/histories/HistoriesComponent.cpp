#include "histories/HistoriesComponent.h"

#include "framework/dialogs/THistoryList.h"
#include "state/DesktopState.h"

void HistoriesComponent::Keep(DesktopState& state) const {
    for (std::uint8_t id : THistoryList::ids()) state.histories.push_back({id, THistoryList::entries(id)});
}

void HistoriesComponent::Restore(const DesktopState& state) {
    for (const DesktopState::History& h : state.histories)
        for (auto e = h.entries.rbegin(); e != h.entries.rend(); ++e) THistoryList::add(h.id, *e);
}
