#pragma once
// How far the reader has got (places/ReadingProgress.h): followed while the
// program idles, marked after the read lessons' labels in the menus and as a
// figure on the welcome window's frame; "Continuar" shows the place read
// last, and is offered at start when the kept state has one and no lesson
// window to read in; "Borrar el progreso..." forgets it all after a yes.
#include "course/Component.h"
#include "places/ReadingProgress.h"

class TApplication;
class LessonsComponent;
class PlacesComponent;

class ProgressComponent : public Component {
public:
    ProgressComponent(TApplication& app, LessonsComponent& lessons, PlacesComponent& places);

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;
    void Keep(DesktopState& state) const override;
    void Restore(const DesktopState& state) override;

    // Marks what the lesson windows show to their end as read, and keeps the
    // place in front; the program calls it on every idle pass.
    void Follow();
    void Idle() override { Follow(); }
    void Continue();
    void Forget();
    // No offer at start: the command line named the lesson to start on.
    void NoOffer() { offer_ = false; }

    ReadingProgress progress;

private:
    TApplication& app_;
    void offer();
    // The marks in the menus and the figure on the welcome window.
    void show();

    LessonsComponent& lessons_;
    PlacesComponent& places_;
    bool offer_ = true;
};
