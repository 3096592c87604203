#pragma once
// The course reader: the menus, the lessons, the help pages and the gadgets
// on the framework's application.
#include "framework/program/TApplication.h"
#include "state/DesktopState.h"
#include "state/StateSections.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SearchCommands;
class TTimeView;
class TDateView;
class TFreeMemView;
class TLessonWindow;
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
    // The kept state restored into every section; what could not be used
    // is said in a message box once the loop runs.
    void RestoreFrom(const StateFile& file);
    // The sections of the kept state: a component registers its own here
    // when it is made (see StateSections.h).
    StateSections& State() { return state_; }
    const StateSections& State() const { return state_; }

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

private:
    void placeGadgets();
    void showStateNotice();
    std::string stateNotice_;  // code page 437
    StateSections state_;
    int lineCount(int lesson);
    std::map<int, int> lineCounts_;  // while the state is read
    DesktopState restored_;  // the desktop's items as they are read
    TRect initialBounds(const TRect& wanted) const;

    std::unique_ptr<SearchCommands> search_;
};
