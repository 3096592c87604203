#pragma once
// The desktop's part of the kept state: the lesson windows (back to front,
// so the last is the one in front), the bookmarks (oldest first), the input
// lines' histories (newest first), the lessons read and the place read
// last. Its section is "desktop".
#include "framework/views/TPoint.h"
#include "framework/views/TRect.h"
#include "state/StateSections.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DesktopState {
public:
    static constexpr std::size_t kMaxBookmarks = 100;

    struct Window {
        int lesson = 0;   // the lesson's number
        TRect bounds;     // the bounds the user gave it, in an owner of size `area`
        TPoint area;
        bool zoomed = false;
        TRect unzoomed;   // what zooming back gives
        int topLine = 1;  // the lesson's line at the top row, from 1
        int column = 0;   // columns scrolled sideways
        bool reflow = true;  // prose wrapped at the window's width; written only when off
        friend bool operator==(const Window&, const Window&) = default;
    };
    struct Bookmark {
        int lesson = 0;
        int line = 1;
        friend bool operator==(const Bookmark&, const Bookmark&) = default;
    };
    struct History {
        std::uint8_t id = 0;
        std::vector<std::string> entries;  // code page 437, newest first
        friend bool operator==(const History&, const History&) = default;
    };

    std::vector<Window> windows;
    std::vector<Bookmark> bookmarks;
    std::vector<History> histories;
    std::vector<int> read;             // lesson numbers, ascending
    std::optional<Bookmark> lastPlace;

    friend bool operator==(const DesktopState&, const DesktopState&) = default;

    bool empty() const { return windows.empty() && bookmarks.empty() && histories.empty() && read.empty() && !lastPlace; }

    // The number of lines of a lesson, or -1 when there is no such lesson.
    using LineCount = std::function<int(int lesson)>;

    void write(StateWriter& out) const;
    // One item added to this state, checked alone against the course.
    StateItem::Verdict readItem(const StateItem& item, const LineCount& lines);

    // A section that writes this state and reads into it, for tests and
    // tools; the program's own binds its live desktop.
    StateSections::Section section(const LineCount& lines);
};
