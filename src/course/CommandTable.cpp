/*
 * Finds lessons by command and counts their lines by reading each block to its end.
 */
#include "course/CommandTable.h"

#include "lessons/model/Lesson.h"
#include "lessons/model/LessonBlockReader.h"

const LessonEntry* findLesson(std::uint16_t command) {
    for (const auto& e : lessonTable())
        if (e.command == command) return &e;
    return nullptr;
}

bool isSolutions(const LessonEntry& lesson) { return Lesson::isSolutionsTitle(lesson.title); }

int lessonLineCount(const LessonEntry& lesson) {
    LessonBlockReader reader(lesson.text);
    std::string line;
    while (reader.next(line)) {
    }
    return reader.lineNumber();
}

int lessonLineCount(int number) {
    // The range is checked before the cast, which would otherwise turn 65537 into lesson 1.
    const LessonEntry* lesson = number > 0 && number < 65536 ? findLesson(static_cast<std::uint16_t>(number)) : nullptr;
    return lesson ? lessonLineCount(*lesson) : -1;
}
