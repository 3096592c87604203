/*
 * Copies the input histories into the saved state and adds them back from it. Neither direction
 * clears its target first: both add to what is there.
 */
#include "histories/HistoriesComponent.h"

#include "framework/dialogs/THistoryList.h"
#include "state/DesktopState.h"

void HistoriesComponent::Keep(DesktopState& state) const {
    for (std::uint8_t id : lists_.ids()) state.histories.push_back({id, lists_.entries(id)});
}

void HistoriesComponent::Restore(const DesktopState& state) {
    for (const DesktopState::History& h : state.histories)
        for (auto e = h.entries.rbegin(); e != h.entries.rend(); ++e) lists_.add(h.id, *e);
}
