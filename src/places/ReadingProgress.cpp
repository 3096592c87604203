/*
 * Keeps the set of read lessons and the last place, and writes the set out as menu marks and a
 * summary line.
 */
#include "places/ReadingProgress.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/menus/TMenu.h"
#include "framework/menus/TMenuItem.h"

#include <algorithm>

using namespace cp437::literals;

int ReadingProgress::readAmong(std::span<const std::uint16_t> lessons) const {
    return static_cast<int>(std::count_if(lessons.begin(), lessons.end(), [this](std::uint16_t l) { return isRead(l); }));
}

void ReadingProgress::clear() {
    // Labels already marked keep their mark until markMenu runs again.
    read_.clear();
    last_.reset();
}

void ReadingProgress::markMenu(TMenu& menu) const {
    for (TMenuItem* item = menu.items.get(); item; item = item->next.get()) {
        if (item->subMenu) {
            markMenu(*item->subMenu);
            continue;
        }
        // Items whose command is no lesson keep their label.
        if (!findLesson(item->command)) continue;
        const bool marked = item->name.ends_with(kReadMark);
        // The label itself tells whether the mark is there, so repeated calls neither add a second
        // mark nor cut into the title.
        if (marked == isRead(item->command)) continue;
        if (marked) item->name.resize(item->name.size() - kReadMark.size());
        else item->name += kReadMark;
    }
}

std::string ReadingProgress::summary(std::span<const std::uint16_t> course) const {
    const int n = readAmong(course);
    // Only a count above zero gives text, so a caller must expect an empty string.
    if (n == 0) return {};
    return std::string("Leídas "_cp) + std::to_string(n) + " de " + std::to_string(course.size()) + " lecciones";
}
