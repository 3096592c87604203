#pragma once
// Finds a block of rows that moved up or down between what the terminal
// shows and the next frame, so the terminal can move it itself (a scroll
// region, and left and right margins where it has them) and only the rows
// brought into view are written. Works on one key per cell: equal keys look
// the same on the screen; kUnknown never equals anything.
#include <cstdint>
#include <optional>
#include <vector>

struct ScrollMove {
    int top = 0, bottom = 0;   // the rows of the scroll region, inclusive
    int left = 0, right = 0;   // its columns, inclusive
    int by = 0;                // > 0: the contents move up by that many rows; < 0: down
    friend bool operator==(const ScrollMove&, const ScrollMove&) = default;
};

class ScrollFinder {
public:
    static constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;

    // The first and last row that differ; bottom < top when none does.
    struct Band {
        int top = 0, bottom = -1;
    };

    // `shown` and `next` hold width * height keys, row by row. Null when no
    // move saves bytes. `changed`, when given, gets the rows that differ.
    static std::optional<ScrollMove> find(const std::vector<std::uint32_t>& shown,
                                          const std::vector<std::uint32_t>& next, int width, int height,
                                          bool margins, Band* changed = nullptr);

    // Whether the move brings three rows in four of its region to what they
    // must show, rows that are wrong now: a move that worked for the last
    // frame is tried this way before any search.
    static bool explains(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& next, int width,
                         const ScrollMove& move);

    // Moves the keys as the terminal moves the cells; rows brought in become kUnknown.
    static void apply(std::vector<std::uint32_t>& keys, int width, const ScrollMove& move);
};
