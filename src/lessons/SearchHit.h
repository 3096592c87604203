#pragma once
// One place where a search matched: a lesson (its index in course order),
// and the span it covers, from a line and column of the visible text to an
// end that may lie on the next line (a phrase across a line break).
struct SearchHit {
    int lesson = 0;
    int line = 0;
    int column = 0;
    int endLine = 0;
    int endColumn = 0;  // exclusive
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};
