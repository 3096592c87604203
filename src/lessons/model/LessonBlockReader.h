#pragma once
// Reads a lesson block line by line, as the viewer loads it: a line ends at
// CR and every LF is dropped, so the block's leading CR LF gives no line, the
// text between the last CR and the terminator always gives one (the empty
// last row), and a block that starts with the terminator gives none. A line
// keeps at most LessonFormat::kMaxLine characters.
#include <string>

class LessonBlockReader {
public:
    explicit LessonBlockReader(const char* block) : p_(reinterpret_cast<const unsigned char*>(block)) {}

    // The next line, without its end; false at the terminator.
    bool next(std::string& line);
    // The number of the line last read, from 1.
    int lineNumber() const { return number_; }

private:
    const unsigned char* p_;
    int number_ = 0;
};
