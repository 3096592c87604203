#pragma once
// Keeping one's place: bookmarks (the line at the top of the lesson window
// in front, the oldest first, at most DesktopState::kMaxBookmarks), the
// next and the previous lesson of the course in the same window, and back
// and forward through the jumps (places/PlaceHistory.h): every jump, here or
// in another component, first notes where the reader was.
#include "course/Component.h"
#include "places/PlaceHistory.h"
#include "state/DesktopState.h"

#include <optional>
#include <vector>

class TApplication;
class LessonsComponent;

class PlacesComponent : public Component {
public:
    PlacesComponent(TApplication& app, LessonsComponent& lessons);

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;
    // The reader's letters in the lesson window in front (places/ReaderKeys.h).
    bool HandleKey(const KeyDownEvent& key) override;
    void Keep(DesktopState& state) const override;
    void Restore(const DesktopState& state) override;

    std::vector<DesktopState::Bookmark> bookmarks;  // oldest first

    // Marks the line at the top of the lesson window in front; beyond the
    // most there may be, the oldest mark goes.
    void AddBookmark();
    // The bookmarks in a list; the one chosen is shown.
    void ShowBookmarks();
    // The lesson before or after the one in front, in course order, shown
    // in the same window; at either end nothing changes.
    void StepLesson(int direction);

    using Place = PlaceHistory::Place;
    // The lesson and the line on the top row of the lesson window in front.
    std::optional<Place> CurrentPlace() const;
    // Before a jump: where the reader is, to come back to.
    void NoteJump();
    void GoBack();
    void GoForward();
    // The place on the top row of the window that shows its lesson, else of
    // the lesson window in front, else of a new one.
    void ShowPlace(const Place& place);

    PlaceHistory history;

private:
    void keepTheNewest();

    TApplication& app_;
    LessonsComponent& lessons_;
};
