#pragma once
// The course reader: the menus, the lessons, the help pages and the gadgets
// on the framework's application.
#include "places/PlaceHistory.h"
#include "places/ReadingProgress.h"
#include "framework/program/TApplication.h"
#include "state/DesktopState.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SearchCommands;
class TTimeView;
class TDateView;
class TFreeMemView;
class TLessonWindow;
class TWindow;
class StateFile;

class TCourseApp : public TApplication {
public:
    TCourseApp();
    ~TCourseApp() override;

    TTimeView* TimeView = nullptr;  // subviews; not owning
    TDateView* DateView = nullptr;
    TFreeMemView* FreeMemView = nullptr;

    void ChangeBounds(const TRect& bounds) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    int idleTimeoutMs() const override;
    void InitMenuBar() override;
    void InitStatusLine() override;
    void OutOfMemory() override;
    void WriteShellMsg() override;
    void ShellFailed(const ShellOutcome& outcome) override;

    void InsertGadgets();
    void ShowWelcomeWindow();
    void ShowWindowList();
    TLessonWindow* OpenLesson(std::string_view title, const char* text, std::uint16_t lesson = 0);

    // The lesson windows as they stand (the bounds the user gave them, not
    // those fitted to the screen), the bookmarks and the histories.
    DesktopState CaptureState() const;
    // Opens the windows of a state in front of what is there, as they were.
    void RestoreState(const DesktopState& kept);
    // The kept state restored; one that could not be read brings a message
    // box that says so, once the loop runs.
    void RestoreFrom(const StateFile& file);

    // The lesson window in front, if the window in front is one.
    TLessonWindow* FrontLesson() const;
    // The lesson before or after the one in front, in course order, shown
    // in the same window; at either end nothing changes.
    void StepLesson(int direction);

    std::vector<DesktopState::Bookmark> Bookmarks;  // oldest first
    // Marks the line at the top of the lesson window in front; beyond the
    // most there may be, the oldest mark goes.
    void AddBookmark();
    // The bookmarks in a list; the one chosen is shown.
    void ShowBookmarks();
    // The lesson's window brought to the front (opened if none is open)
    // with the line on its top row.
    void GoToLine(int lesson, int line);
    // The complete program at or after the top row of the lesson window in
    // front, saved to a file the reader names in the current folder.
    void SaveExample();
    void ShowGeneralHelp();
    void ShowAuthorHelp();
    void ShowLatestVersionHelp();
    void ShowExtendedEditionHelp();
    SearchCommands& Search();

    ReadingProgress Progress;
    PlaceHistory Places;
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
    // The place read last, shown; a box when there is none yet.
    void Continue();
    // After a yes, nothing is read any more.
    void ForgetProgress();
    void ShowIndex();
    // The lesson the command line names, in front once the start is done.
    void OpenAtStart(std::uint16_t lesson);
    // The status line's notice, code page 437.
    void Tell(std::string_view notice);

private:
    void placeGadgets();
    void showStateNotice();
    std::string stateNotice_;  // code page 437
    TRect initialBounds(const TRect& wanted) const;

    std::unique_ptr<SearchCommands> search_;

    TLessonWindow* windowShowing(int lesson) const;
    // Marks what the lesson windows show to their end as read, and keeps
    // the place in front.
    void followProgress();
    // The marks in the menus and the figure on the welcome window's frame.
    void showProgress();
    void offerContinue();
    const std::vector<std::uint16_t>& courseOrder();
    std::vector<std::uint16_t> courseOrder_;
    TWindow* welcome_ = nullptr;  // on the desktop; not owning
    bool openedAtStart_ = false;
};
