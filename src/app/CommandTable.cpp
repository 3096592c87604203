/*
 * Finds a lesson's table entry by its command, scanning from the start; nullptr when no entry has
 * it.
 */
#include "app/CommandTable.h"

const LessonEntry* findLesson(std::uint16_t command) {
    for (const auto& e : lessonTable())
        if (e.command == command) return &e;
    return nullptr;
}
