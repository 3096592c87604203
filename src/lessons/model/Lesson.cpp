/*
 * Turns a block into decoded lines, then looks for prose among them, so the prose search sees the
 * text without markup. Title, lookup and plain-text output build on that list.
 */
#include "lessons/model/Lesson.h"

#include "framework/base/Cp437.h"
#include "lessons/model/LessonBlockReader.h"

Lesson Lesson::fromBlock(int number, std::string_view title, const char* block) {
    Lesson lesson = read(block, nullptr);
    lesson.number = number;
    lesson.title = std::string(title);
    return lesson;
}

Lesson Lesson::read(const char* block, const std::function<bool()>& stop) {
    Lesson lesson;
    LessonBlockReader reader(block);
    std::string raw;
    raw.reserve(LessonFormat::kMaxStoredLine + 1);
    // Handed from line to line, so a highlight left open can carry into the next one; the lines
    // must be decoded in order.
    bool open = false;
    while (!(stop && stop()) && reader.next(raw)) lesson.lines.push_back(LessonLine::shown(raw, reader.lineNumber(), open));
    lesson.prose = ProseParagraph::findIn(lesson.lines);
    return lesson;
}

bool Lesson::isSolutionsTitle(std::string_view title) {
    constexpr std::string_view word = "soluciones";
    for (std::size_t i = 0; i + word.size() <= title.size(); ++i) {
        // Setting bit 0x20 lowers an ASCII capital: 'S' (0x53) becomes 's' (0x73).
        std::size_t k = 0;
        while (k < word.size() && (title[i + k] | 0x20) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

const LessonLine* Lesson::line(int lineNumber) const {
    // Numbers start at 1, so line n sits at index n - 1.
    if (lineNumber < 1 || lineNumber > static_cast<int>(lines.size())) return nullptr;
    return &lines[static_cast<std::size_t>(lineNumber - 1)];
}

std::string Lesson::plainText() const {
    std::string out;
    for (const LessonLine& l : lines) {
        out += cp437::toUtf8(l.text);
        out += '\n';
    }
    return out;
}
