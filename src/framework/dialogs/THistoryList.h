#pragma once
// What was entered into input lines during this run, by history number:
// the newest first, each text once, at most kMaxEntries. One lives in the
// root's context (TViewContext); the program keeps them between runs by
// reading them out and adding them back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class THistoryList {
public:
    static constexpr std::size_t kMaxEntries = 20;

    // An empty or all-blank text is not kept; a text already there moves to
    // the front.
    void add(std::uint8_t id, std::string_view text);
    const std::vector<std::string>& entries(std::uint8_t id) const;
    // The history numbers that hold an entry, in increasing order.
    std::vector<std::uint8_t> ids() const;

private:
    std::array<std::vector<std::string>, 256> lists_;
};
