/*
 * Pairs the exercises set in a course's lessons with the solutions given for them, and reports
 * what is left over on either side, plus exercise sections that lack a pointer to solutions or
 * yield no exercise. scanLesson walks one lesson from heading to heading and adds its finds to a
 * Scan shared by the whole run. checkExercises matches only after the last lesson is scanned,
 * because a solution may stand in a different lesson from its exercise. Matching compares
 * designation and number, so designations must be spelled alike wherever they are built.
 */
#include "ExerciseCheck.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace lessongen {

namespace {

// "Tema B" of "Tema B.1", "Ampliación 2" of "Ampliación 2.1".
std::string temaOf(const std::string& designation) { return designation.substr(0, designation.find('.')); }

bool isOrdinary(const LessonLine& l) { return l.kind == LessonLine::Kind::ordinary; }

// A heading is an unindented line over a row of dashes of exactly its own length, at least three:
// "Soluciones" needs ten. Lengths are in bytes, which suits text that holds ó as the one byte
// \xA2.
bool isHeading(const std::vector<LessonLine>& lines, std::size_t i) {
    if (i + 1 >= lines.size() || !isOrdinary(lines[i]) || !isOrdinary(lines[i + 1])) return false;
    const auto& text = lines[i].text;
    const auto& under = lines[i + 1].text;
    return !text.empty() && text[0] != ' ' && under.size() >= 3 && under.size() == text.size() &&
           under.find_first_not_of('-') == std::string::npos;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// such as \xA2 give where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The numbers of a highlighted "Ejercicio 4." or "Ejercicios 1, 2 y 3." at
// the start of a line; empty for any other line.
std::vector<int> markedNumbers(const LessonLine& l) {
    // The highlight has to begin in column 0, so an exercise merely mentioned at the start of
    // plain text does not count.
    if (!isOrdinary(l) || l.highlights.empty() || l.highlights.front().begin != 0) return {};
    static const std::regex marker(R"(^Ejercicios? ([0-9]+(?:(?:, | y )[0-9]+)*)\.)");
    std::smatch m;
    if (!std::regex_search(l.text, m, marker)) return {};
    std::vector<int> numbers;
    static const std::regex digits("[0-9]+");
    // A copy, because the iterator below keeps pointing into the string it searches. "1, 2 y 3"
    // gives 1, 2 and 3.
    std::string list = m[1];
    for (std::sregex_iterator it(list.begin(), list.end(), digits), end; it != end; ++it)
        numbers.push_back(std::stoi((*it)[0]));
    return numbers;
}

// The lesson's designation, from the course heading at its top.
std::string designationOf(const Lesson& lesson) {
    static const std::regex heading("(Tema|Ampliaci\xA2n) ([0-9A-Z]+(\\.[0-9]+)?):");
    for (std::size_t i = 0; i < lesson.lines.size() && i < 4; ++i) {
        std::smatch m;
        if (lesson.lines[i].kind == LessonLine::Kind::example && std::regex_search(lesson.lines[i].text, m, heading))
            return m[1].str() + " " + m[2].str();
    }
    return {};
}

// A qualified solution answers only the exact designation, such as "Tema B.1"; an unqualified one
// carries just "Tema B" and relies on the number being unique there.
struct Solution {
    ExerciseRef where;      // designation: whose exercises, or the tema when unqualified
    bool qualified = false;
};

struct Scan {
    std::vector<ExerciseRef> exercises;
    std::vector<Solution> solutions;
    std::vector<ExerciseRef> unpointed;
    std::vector<ExerciseRef> ownStray;  // in a lesson's own "Soluciones", answering none of its exercises
    std::vector<ExerciseRef> unread;
};

// Needs a designation to file anything under, so a lesson without one adds nothing to the scan.
void scanLesson(const Lesson& lesson, Scan& scan) {
    const std::string designation = designationOf(lesson);
    if (designation.empty()) return;
    const auto& lines = lesson.lines;
    enum class Section { other, exercises, ownSolutions } section = Section::other;
    // Set by a heading that names a tema in brackets, and kept through later headings that name
    // none.
    std::string qualifier;
    int dashes = 0;
    bool pointed = false;
    std::vector<ExerciseRef> own, sectionItems;
    std::vector<std::vector<ExerciseRef>> unpointedSections;
    std::map<int, int> ownSolved;  // number, line
    int sectionLine = 0;
    // Has to run before section changes, as it judges the section being left. A section with no
    // exercises is reported under its heading's line with number 0.
    auto closeSection = [&] {
        if (section == Section::exercises && sectionItems.empty())
            scan.unread.push_back({lesson.number, sectionLine, designation, 0});
        if (section == Section::exercises && !pointed && !sectionItems.empty()) unpointedSections.push_back(sectionItems);
        sectionItems.clear();
    };
    static const std::regex numbered(R"(^([0-9]+)\. )");
    static const std::regex temaNamed("\\((tema|ampliaci\xA2n) ([0-9A-Z]+(\\.[0-9]+)?)\\)", std::regex::icase);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        if (isHeading(lines, i)) {
            closeSection();
            const auto& text = l.text;
            std::smatch m;
            if (startsWith(text, "Ejercicios propuestos")) {
                section = Section::exercises;
                sectionLine = l.number;
                dashes = 0;
                pointed = lower(text).find("soluciones") != std::string::npos;
            } else if (startsWith(text, "Soluciones")) {
                section = Section::ownSolutions;
            } else {
                section = Section::other;
                // The pattern ignores case, so the first word is rebuilt in the spelling
                // designationOf returns: "(tema B.1)" becomes "Tema B.1".
                if (std::regex_search(text, m, temaNamed))
                    qualifier = (std::tolower(m[1].str()[0]) == 't' ? "Tema " : "Ampliaci\xA2n ") + m[2].str();
            }
            ++i;  // the underline
            continue;
        }
        auto marked = markedNumbers(l);
        if (section == Section::exercises) {
            if (isOrdinary(l) && lower(l.text).find("soluciones") != std::string::npos) pointed = true;
            std::smatch m;
            // Three ways to number an exercise, tried in order: a highlighted marker, a "- " item
            // counted from 1 within its section, then a leading "4. ".
            std::vector<int> numbers = marked;
            if (numbers.empty() && isOrdinary(l) && startsWith(l.text, "- ")) numbers.push_back(++dashes);
            if (numbers.empty() && isOrdinary(l) && std::regex_search(l.text, m, numbered))
                numbers.push_back(std::stoi(m[1]));
            for (int n : numbers) {
                own.push_back({lesson.number, l.number, designation, n});
                sectionItems.push_back(own.back());
            }
            continue;
        }
        for (int n : marked) {
            // emplace keeps the first line when a number is solved twice.
            if (section == Section::ownSolutions) ownSolved.emplace(n, l.number);
            else if (!qualifier.empty()) scan.solutions.push_back({{lesson.number, l.number, qualifier, n}, true});
            else scan.solutions.push_back({{lesson.number, l.number, temaOf(designation), n}, false});
        }
    }
    // The last section has no heading after it to close it. Only from here on is ownSolved
    // complete, which the checks below depend on.
    closeSection();
    // Solved below, in the same lesson, needs no pointer; solved elsewhere does.
    for (const auto& items : unpointedSections)
        if (std::any_of(items.begin(), items.end(), [&](const ExerciseRef& e) { return ownSolved.count(e.number) == 0; }))
            scan.unpointed.push_back(items.front());
    for (const auto& e : own) {
        // The exercise itself is stored as its solution, so it matches in full and can't turn up
        // as stray.
        if (ownSolved.count(e.number)) scan.solutions.push_back({e, true});
        scan.exercises.push_back(e);
    }
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& solved : ownSolved) {
        const auto n = solved.first;
        if (std::none_of(own.begin(), own.end(), [&](const ExerciseRef& e) { return e.number == n; }))
            scan.ownStray.push_back({lesson.number, solved.second, designation, n});
    }
}

} // namespace

ExerciseCheck checkExercises(const std::vector<Lesson>& lessons) {
    Scan scan;
    for (const auto& lesson : lessons) scanLesson(lesson, scan);
    // How many exercises of a tema carry each number: an unqualified
    // solution only answers a number that is the tema's only one.
    std::map<std::pair<std::string, int>, int> perTema;
    for (const auto& e : scan.exercises) ++perTema[{temaOf(e.designation), e.number}];
    // With an exercise 1 in both Tema B.1 and Tema B.2 the count is 2, so an unqualified solution
    // 1 answers neither: both stay unsolved and the solution is stray. at() finds its key because
    // the designations were compared first and e comes from the counted exercises.
    auto answers = [&](const Solution& s, const ExerciseRef& e) {
        if (s.where.number != e.number) return false;
        if (s.qualified) return s.where.designation == e.designation;
        return s.where.designation == temaOf(e.designation) && perTema.at({s.where.designation, e.number}) == 1;
    };
    ExerciseCheck result;
    for (const auto& e : scan.exercises) {
        if (std::any_of(scan.solutions.begin(), scan.solutions.end(), [&](const Solution& s) { return answers(s, e); }))
            continue;
        result.unsolved.push_back(e);
    }
    // Only where the tema's exercises were read: a lesson of solutions
    // checked on its own has nothing to answer.
    std::set<std::string> temasRead;
    for (const auto& e : scan.exercises) temasRead.insert(temaOf(e.designation));
    for (const auto& s : scan.solutions)
        if (temasRead.count(temaOf(s.where.designation)) &&
            std::none_of(scan.exercises.begin(), scan.exercises.end(), [&](const ExerciseRef& e) { return answers(s, e); }))
            result.stray.push_back(s.where);
    // These were already judged within their own lesson, so they skip the matching above.
    result.stray.insert(result.stray.end(), scan.ownStray.begin(), scan.ownStray.end());
    result.unpointed = scan.unpointed;
    result.unread = scan.unread;
    return result;
}

} // namespace lessongen
