#pragma once
// The program's search: F7 asks for a phrase and shows the results, Enter
// on one opens its lesson (or brings its window to the front) with the hit
// marked on the third row; F3 and Shift+F3 go to the next and the previous
// hit from the one marked in the lesson window in front (or from its top
// line), on into the other lessons, and offer to start again at either end.
#include "course/Component.h"
#include "search/SearchSession.h"

#include <memory>

class LessonsComponent;
class TLessonWindow;

class SearchCommands : public Component {
public:
    explicit SearchCommands(LessonsComponent& lessons);
    ~SearchCommands() override;

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;

    void Search();
    void SearchAgain(bool forwards);

    SearchSession& session();
    // Opens or fronts the hit's lesson and marks it.
    void ShowHit(int index);

private:
    TLessonWindow* windowFor(const char* block) const;
    void clearMarks() const;

    LessonsComponent& lessons_;
    std::unique_ptr<SearchSession> session_;
};
