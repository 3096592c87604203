/*
 * Shows bookmarks as ready-made text rows and deletes them in place. The constructor describes
 * each mark once, and GetText then serves the stored rows without decoding lessons again. Row i
 * always belongs to mark i, so whatever changes one vector must change the other.
 */
#include "places/TBookmarkList.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "lessons/model/Lesson.h"

using namespace cp437::literals;

// The list keeps a reference to the caller's vector, which must outlive it and not be changed
// elsewhere meanwhile.
TBookmarkList::TBookmarkList(const TRect& bounds, TScrollBar* aScrollBar, std::vector<DesktopState::Bookmark>& marks)
    : TListViewer(bounds, 1, nullptr, aScrollBar), marks_(marks) {
    for (const auto& m : marks_) rows_.push_back(describe(m));
    SetRange(static_cast<int>(rows_.size()));
}

std::string TBookmarkList::describe(const DesktopState::Bookmark& mark) {
    const LessonEntry* lesson = findLesson(static_cast<std::uint16_t>(mark.lesson));
    // An unknown lesson still gets a row, an empty one, which keeps the indexes in step.
    if (!lesson) return {};
    // Decoded as the viewer shows it: TABs as blanks, no marks.
    const Lesson decoded = Lesson::fromBlock(lesson->command, lesson->title, lesson->text);
    // On a blank line, the next line with text says where it is.
    std::string text;
    for (int n = mark.line; const LessonLine* line = decoded.line(n); ++n)
        if (line->text.find_first_not_of(' ') != std::string::npos) {
            text = line->text;
            break;
        }
    // The text from its first character: the indentation says nothing here.
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    return std::string(lesson->title) + FormatStr(", línea %d: "_cp, {static_cast<long>(mark.line)}) + text;
}

std::string TBookmarkList::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(rows_.size())) return {};
    return rows_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TBookmarkList::RemoveFocused() {
    if (focused < 0 || focused >= static_cast<int>(rows_.size())) return;
    rows_.erase(rows_.begin() + focused);
    marks_.erase(marks_.begin() + focused);
    // Taken before SetRange, so the focus stays at the same position. Removing the last of three
    // rows has keep 2 and range 2, so row 1 gets the focus.
    const int keep = focused;
    SetRange(static_cast<int>(rows_.size()));
    if (range > 0) FocusItemNum(std::min(keep, range - 1));
    DrawView();
}

void TBookmarkList::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbDel) {
        RemoveFocused();
        ClearEvent(event);
        return;
    }
    TListViewer::HandleEvent(event);
}
