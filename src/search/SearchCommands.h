#pragma once
// The program's search: F7 asks for a phrase and shows the results, Enter
// on one opens its lesson (or brings its window to the front) with the hit
// marked on the third row; F3 and Shift+F3 go to the next and the previous
// hit from the one marked in the lesson window in front (or from its top
// line), on into the other lessons in that same window, and offer to start
// again at either end. The dialog comes back with the last phrase and
// choices, and again after a phrase that is not found. Every jump to a hit
// is one the reader can go back from.
#include "course/Component.h"
#include "search/SearchSession.h"

#include <cstdint>
#include <memory>
#include <string>

class TApplication;
class LessonsComponent;
class PlacesComponent;
class TLessonWindow;

class SearchCommands : public Component {
public:
    SearchCommands(TApplication& app, LessonsComponent& lessons, PlacesComponent& places);
    ~SearchCommands() override;

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;

    void Search();
    void SearchAgain(bool forwards);

    SearchSession& session();
    // Opens or fronts the hit's lesson and marks it; with inFront, the
    // lesson window in front shows it, whatever lesson it showed.
    void ShowHit(int index, bool inFront = false);
    // No hit marked in any lesson window.
    void ClearMarks() const;

private:
    TApplication& app_;

    LessonsComponent& lessons_;
    PlacesComponent& places_;
    std::unique_ptr<SearchSession> session_;
    // What the dialog had when it was last accepted.
    std::string lastPhrase_;
    std::uint16_t lastOptions_ = 0;
    std::uint16_t lastScope_ = 0;
};
