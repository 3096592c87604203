/*
 * Keeps two stacks of places, with the next one to visit at the end of each. A step in either
 * direction takes a place from one stack and puts the current one on the other.
 */
#include "places/PlaceHistory.h"

void PlaceHistory::push(std::vector<Place>& list, const Place& p) {
    if (!list.empty() && list.back() == p) return;
    list.push_back(p);
    if (list.size() > kMaxPlaces) list.erase(list.begin());
}

void PlaceHistory::record(const Place& from) {
    push(back_, from);
    forward_.clear();
}

// Having jumped from A to B to C, back at C returns B and leaves C for forward.
std::optional<PlaceHistory::Place> PlaceHistory::step(std::vector<Place>& from, std::vector<Place>& to,
                                                      const std::optional<Place>& current) {
    // A place that is where the reader already is takes no step.
    while (!from.empty() && current && from.back() == *current) from.pop_back();
    if (from.empty()) return std::nullopt;
    const Place target = from.back();
    from.pop_back();
    if (current) push(to, *current);
    return target;
}

std::optional<PlaceHistory::Place> PlaceHistory::back(const std::optional<Place>& current) {
    return step(back_, forward_, current);
}

std::optional<PlaceHistory::Place> PlaceHistory::forward(const std::optional<Place>& current) {
    return step(forward_, back_, current);
}
