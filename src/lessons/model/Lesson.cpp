#include "lessons/model/Lesson.h"

#include "lessons/model/LessonBlockReader.h"

Lesson Lesson::fromBlock(int number, std::string_view title, const char* block) {
    Lesson lesson;
    lesson.number = number;
    lesson.title = std::string(title);
    LessonBlockReader reader(block);
    std::string raw;
    while (reader.next(raw)) lesson.lines.push_back(LessonLine::decode(raw, reader.lineNumber()));
    return lesson;
}

const LessonLine* Lesson::line(int lineNumber) const {
    if (lineNumber < 1 || lineNumber > static_cast<int>(lines.size())) return nullptr;
    return &lines[static_cast<std::size_t>(lineNumber - 1)];
}
