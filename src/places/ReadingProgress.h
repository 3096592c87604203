#pragma once
// How far the reader has got: the lessons read (a lesson counts as read once
// its last line has been on screen) and the place read last, the lesson and
// the line on the top row of the lesson window in front. Kept between runs.
#include "state/DesktopState.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

struct TMenu;

class ReadingProgress {
public:
    using Place = DesktopState::Bookmark;
    // After the label of a read lesson in its menu: "√" in code page 437.
    static constexpr std::string_view kReadMark = " \xFB";

    // Whether the lesson was not read before.
    bool markRead(int lesson) { return read_.insert(lesson).second; }
    bool isRead(int lesson) const { return read_.count(lesson) != 0; }
    const std::set<int>& read() const { return read_; }
    // How many of these lessons are read.
    int readAmong(std::span<const std::uint16_t> lessons) const;

    void setLastPlace(const Place& p) { last_ = p; }
    const std::optional<Place>& lastPlace() const { return last_; }

    void clear();

    // Each lesson item of the menu tree with the mark after its label when
    // the lesson is read, and without it when it is not.
    void markMenu(TMenu& menu) const;
    // "Leídas 12 de 47 lecciones", code page 437; empty while none is.
    std::string summary(std::span<const std::uint16_t> course) const;

private:
    std::set<int> read_;
    std::optional<Place> last_;
};
