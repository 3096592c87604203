/*
 * Keeps a separate list of texts, latest first, for each of the 256 possible ids, so an id indexes
 * the array without a range check.
 */
#include "framework/dialogs/THistoryList.h"

#include <algorithm>

void THistoryList::add(std::uint8_t id, std::string_view text) {
    // Nothing to find again in an empty or all-blank entry.
    if (text.find_first_not_of(" \t") == std::string_view::npos) return;
    std::vector<std::string>& list = lists_[id];
    // Removing the old copy first keeps the texts unique: adding b to a, b, c gives b, a, c.
    std::erase(list, text);
    list.insert(list.begin(), std::string(text));
    if (list.size() > kMaxEntries) list.resize(kMaxEntries);
}

const std::vector<std::string>& THistoryList::entries(std::uint8_t id) const { return lists_[id]; }

std::vector<std::uint8_t> THistoryList::ids() const {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (!lists_[i].empty()) out.push_back(static_cast<std::uint8_t>(i));
    return out;
}
