#pragma once
// The program's search: F7 asks for a phrase and shows the results, Enter
// on one opens its lesson (or brings its window to the front) with the hit
// marked on the third row; F3 and Shift+F3 go to the next and the previous
// hit from the one marked in the lesson window in front (or from its top
// line), on into the other lessons, and offer to start again at either end.
#include "search/SearchSession.h"

#include <memory>

class TCourseApp;
class TLessonWindow;

class SearchCommands {
public:
    explicit SearchCommands(TCourseApp& app);
    ~SearchCommands();

    void Search();
    void SearchAgain(bool forwards);

    SearchSession& session();
    // Opens or fronts the hit's lesson and marks it.
    void ShowHit(int index);

private:
    TLessonWindow* frontLessonWindow() const;
    TLessonWindow* windowFor(const char* block) const;
    void clearMarks() const;

    TCourseApp& app_;
    std::unique_ptr<SearchSession> session_;
};
