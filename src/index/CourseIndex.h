#pragma once
// The course's index: every term a lesson highlights, with the lesson, the
// line and the column where it stands (the table is made from data/lessons
// when the program is built). Looked up as one types: case and accents
// count for nothing, as in the search.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CourseIndex {
public:
    // courseOrder: the lessons' commands in the order the course reads them.
    explicit CourseIndex(std::vector<std::uint16_t> courseOrder) : order_(std::move(courseOrder)) {}

    struct Entry {
        std::string_view term;  // code page 437
        std::uint16_t lesson;
        std::uint16_t line;     // from 1
        std::uint8_t column;    // in the line's visible text
        std::uint8_t length;
    };
    // In lesson order, then line by line.
    static std::span<const Entry> entries();

    // The entries whose term holds the typed text, those that start with it
    // first, each group in the order of the terms, then of the lessons in
    // the course; all of them for nothing typed.
    std::vector<const Entry*> matching(std::string_view typed) const;
    // A row of the list: the term, the line and the lesson's title.
    static std::string describe(const Entry& e, int width);

private:
    struct Sorted {
        std::string folded;
        const Entry* entry;
    };
    const std::vector<Sorted>& sorted() const;
    std::vector<std::uint16_t> order_;
    mutable std::vector<Sorted> sorted_;  // made on the first look-up
};
