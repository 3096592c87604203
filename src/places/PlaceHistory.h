#pragma once
// Going back and forward through the reader's jumps, as a browser does:
// before each jump (a search hit, the next lesson, the index, a bookmark...)
// the place the reader was at is recorded; back returns to it and keeps the
// place left for forward; a new jump forgets what lay forward.
#include "state/DesktopState.h"

#include <cstddef>
#include <optional>
#include <vector>

class PlaceHistory {
public:
    using Place = DesktopState::Bookmark;  // a lesson and the line on the top row
    static constexpr std::size_t kMaxPlaces = 100;

    void record(const Place& from);
    // The place to go to; `current` (when the reader is at one) is kept to
    // come back to. Nothing when there is nowhere to go.
    std::optional<Place> back(const std::optional<Place>& current);
    std::optional<Place> forward(const std::optional<Place>& current);

private:
    static std::optional<Place> step(std::vector<Place>& from, std::vector<Place>& to, const std::optional<Place>& current);
    static void push(std::vector<Place>& list, const Place& p);

    std::vector<Place> back_, forward_;  // the nearest last
};
