#pragma once
// The course reader: the menus, the lessons, the help pages and the gadgets
// on the framework's application.
#include "framework/TApplication.h"

#include <memory>
#include <string_view>

class SearchCommands;
class TTimeView;
class TDateView;
class TFreeMemView;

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
    void OpenLesson(std::string_view title, const char* text);
    void ShowWindowList();
    void ShowGeneralHelp();
    void ShowAuthorHelp();
    void ShowLatestVersionHelp();
    void ShowExtendedEditionHelp();
    SearchCommands& Search();

private:
    void placeGadgets();
    TRect initialBounds(const TRect& wanted) const;

    std::unique_ptr<SearchCommands> search_;
};
