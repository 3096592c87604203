#pragma once
// The course reader: the framework's application with the course's
// components (course/Component.h), its menus, its status line and the
// gadgets on the top row.
#include "framework/program/TApplication.h"
#include "gadgets/GadgetRow.h"
#include "state/DesktopState.h"

#include <memory>
#include <vector>

class Component;
struct Credits;
class ExamplesComponent;
class KeptStateComponent;
class LessonsComponent;
class PlacesComponent;
class ProgramComponent;
class ProgressComponent;
class SearchCommands;
class StateFile;
class TDateView;
class TFreeMemView;
class TTimeView;

class TCourseApp : public TApplication {
public:
    // The platform outlives the application.
    explicit TCourseApp(Platform& platform);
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
    void ShowWelcomeWindow(const Credits& credits);

    LessonsComponent& Lessons() { return *lessons_; }
    PlacesComponent& Places() { return *places_; }
    SearchCommands& Search() { return *search_; }
    ProgressComponent& Progress() { return *progress_; }
    ExamplesComponent& Examples() { return *examples_; }
    KeptStateComponent& KeptState() { return *kept_; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // What every component keeps, and each part given back.
    DesktopState CaptureState() const;
    void RestoreState(const DesktopState& kept);
    // The kept state restored; one that could not be read brings a message
    // box that says so, once the loop runs.
    void RestoreFrom(const StateFile& file);
    // The lesson the command line names, in front once the start is done.
    void OpenAtStart(std::uint16_t lesson);

private:
    template <class C>
    C* add(std::unique_ptr<C> component);
    void placeGadgets();
    GadgetRow gadgets() const { return {DateView, TimeView, FreeMemView}; }

    // In the order commands are offered to them.
    std::vector<std::unique_ptr<Component>> components_;
    LessonsComponent* lessons_ = nullptr;
    PlacesComponent* places_ = nullptr;
    SearchCommands* search_ = nullptr;
    ProgressComponent* progress_ = nullptr;
    ExamplesComponent* examples_ = nullptr;
    KeptStateComponent* kept_ = nullptr;
    ProgramComponent* program_ = nullptr;
};
