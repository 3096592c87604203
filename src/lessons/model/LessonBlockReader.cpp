#include "lessons/model/LessonBlockReader.h"

#include "lessons/model/LessonFormat.h"

bool LessonBlockReader::next(std::string& line) {
    line.clear();
    unsigned char c = *p_;
    if (c == LessonFormat::kTerminator) return false;
    // Each pass starts on the CR that ended the line before and steps over it.
    do {
        if (c != LessonFormat::kLF && c != LessonFormat::kCR && line.size() < LessonFormat::kMaxLine)
            line += static_cast<char>(c);
        c = *++p_;
    } while (c != LessonFormat::kTerminator && c != LessonFormat::kCR);
    ++number_;
    return true;
}
