/*
 * Builds the searchable text of the course, keeps the hits of the last search and answers
 * questions about their order. A lesson's index in order_ is also its index in the CourseSearch
 * and in each hit, so order_ is fixed at construction. run() must come first for hitAfter and
 * hitBefore to find anything, and both rely on the hits being sorted by lesson, line and column.
 */
#include "search/SearchSession.h"

#include "course/CommandTable.h"
#include "lessons/model/Lesson.h"

#include <algorithm>
#include <tuple>

namespace {

// Room for the title in a row of the results, and what goes before an
// excerpt that does not start with its line.
constexpr int kTitleWidth = 24;
constexpr std::string_view kCut = "...";
constexpr std::string_view kSolutions = "Sol. ";

// Gives one entry per decoded line, blank ones included, so that a hit's line number counts the
// lesson's lines.
std::vector<SearchLine> searchLinesOf(const LessonEntry& entry) {
    const Lesson lesson = Lesson::fromBlock(entry.command, entry.title, entry.text);
    std::vector<SearchLine> lines;
    lines.reserve(lesson.lines.size());
    for (const LessonLine& l : lesson.lines) lines.push_back({l.kind == LessonLine::Kind::example, l.text});
    return lines;
}

// The order both binary searches below compare by; hits_ has to be sorted this way.
auto placeOf(const SearchHit& h) { return std::make_tuple(h.lesson, h.line, h.column); }

} // namespace

SearchSession::SearchSession(std::vector<const LessonEntry*> courseOrder) : order_(std::move(courseOrder)) {}

SearchSession::~SearchSession() = default;

const CourseSearch& SearchSession::course() {
    if (!course_) {
        std::vector<LessonSearchText> texts;
        texts.reserve(order_.size());
        for (const LessonEntry* e : order_) texts.emplace_back(searchLinesOf(*e));
        course_ = std::make_unique<CourseSearch>(std::move(texts));
    }
    return *course_;
}

const std::vector<SearchHit>& SearchSession::run(std::string_view phrase, TextMatcher::Mode mode, int onlyLesson,
                                                 bool withSolutions) {
    phrase_ = phrase;
    hits_ = course().find(phrase, mode, onlyLesson);
    // A search in a single lesson keeps its hits even if that is a lesson of solutions. erase_if
    // leaves the remaining hits in order.
    if (!withSolutions && onlyLesson < 0)
        std::erase_if(hits_, [this](const SearchHit& h) { return isSolutions(lesson(h.lesson)); });
    // The old index pointed into the replaced list.
    current = -1;
    return hits_;
}

// Compares addresses, not characters: only the very block of a LessonEntry is found, not a copy of
// its text.
int SearchSession::lessonIndexOf(const char* block) const {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (order_[i]->text == block) return static_cast<int>(i);
    return -1;
}

int SearchSession::hitAfter(int lesson, int line, int column) const {
    const auto place = std::make_tuple(lesson, line, column);
    // upper_bound passes over a hit exactly at the place, so the marked hit is not found again.
    // With hits at (0,3,5) and (0,9,0), the place (0,3,5) gives 1 and (0,9,0) gives -1.
    auto it = std::upper_bound(hits_.begin(), hits_.end(), place,
                               [](const auto& p, const SearchHit& h) { return p < placeOf(h); });
    return it == hits_.end() ? -1 : static_cast<int>(it - hits_.begin());
}

int SearchSession::hitBefore(int lesson, int line, int column) const {
    const auto place = std::make_tuple(lesson, line, column);
    // lower_bound stops at the first hit not before the place, and the one ahead of it is the
    // answer: with those same hits, (0,9,0) gives 0 and (0,3,5) gives -1.
    auto it = std::lower_bound(hits_.begin(), hits_.end(), place,
                               [](const SearchHit& h, const auto& p) { return placeOf(h) < p; });
    return it == hits_.begin() ? -1 : static_cast<int>(it - hits_.begin()) - 1;
}

// A negative width means no limit. The title gets 24 columns at width 60, 13 at 40 and 9 at 30.
// The 7 in the sum is the space, four digits and two blanks that follow the title.
std::string SearchSession::describe(const SearchHit& hit, int width) {
    // A narrow list gives the title column up first, so that some of the
    // line stays in sight.
    const int titleWidth = width < 0 ? kTitleWidth : std::clamp(std::max(width - 27, (width - 7) * 2 / 5), 8, kTitleWidth);
    const LessonEntry& entry = lesson(hit.lesson);
    std::string title = (isSolutions(entry) ? std::string(kSolutions) : std::string()) + std::string(entry.title);
    title.resize(std::min(title.size(), static_cast<std::size_t>(titleWidth)));
    title.resize(static_cast<std::size_t>(titleWidth), ' ');
    std::string number = std::to_string(hit.line + 1);
    // Numbers of four digits or more get no padding, and the subtraction is not reached for them.
    number.insert(0, number.size() < 4 ? 4 - number.size() : 0, ' ');
    std::string row = title + " " + number + "  ";
    const std::string& text = course().lesson(hit.lesson).lineText(hit.line);
    // The line from its first character, or from a little before the hit
    // when that would leave the hit out of sight.
    std::size_t from = text.find_first_not_of(" \t");
    if (from == std::string::npos) from = 0;
    const int room = width - static_cast<int>(row.size());
    const auto hitAt = static_cast<std::size_t>(hit.column);
    // At width 40 the row so far takes 20, so room is 20. A hit at column 50 is more than 10 past
    // the start, and the excerpt begins at 45 after the dots.
    if (room > 0 && hitAt > from && static_cast<int>(hitAt - from) > room / 2) {
        from = hitAt - static_cast<std::size_t>(room / 4);
        row += kCut;
    }
    // substr throws when the start lies past the end, hence the min.
    row += text.substr(std::min(from, text.size()));
    // One blank for each TAB keeps the row's length unchanged.
    std::replace(row.begin(), row.end(), '\t', ' ');
    if (width >= 0 && static_cast<int>(row.size()) > width) row.resize(static_cast<std::size_t>(width));
    return row;
}
