#include "lessons/LessonsComponent.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "info/WelcomeWindow.h"
#include "lessons/LessonCommands.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "lessons/TWindowListDialog.h"
#include "state/DesktopState.h"

#include <algorithm>
#include <array>

using namespace cp437::literals;

namespace {

// The "Ventanas" menu; the framework and the lesson window run all of it but
// the list.
const std::array kCommands = {
    ComponentCommand{cmResize, "~T~amaño/mover"_cp, "Ctrl-F5", kbCtrlF5},
    ComponentCommand{cmZoom, "~Z~oom"_cp, "F5", kbF5},
    ComponentCommand{cmReflow, "A~j~ustar texto"_cp, "Ctrl+W", kbCtrlW},
    ComponentCommand{},
    ComponentCommand{cmTile, "~M~osaico"_cp, "", kbNoKey},
    ComponentCommand{cmCascade, "C~a~scada"_cp, "", kbNoKey},
    ComponentCommand{},
    ComponentCommand{cmNext, "~S~iguiente"_cp, "F6", kbF6},
    ComponentCommand{cmPrev, "Anter~i~or"_cp, "Mays+F6", kbShiftF6},
    ComponentCommand{cmWindowList, "~L~ista..."_cp, "Alt+0", kbAlt0},
    ComponentCommand{},
    ComponentCommand{cmClose, "~C~errar"_cp, "ESC", kbEsc},
};

// A window's bounds where the desktop holds them, else the whole desktop, so
// that its frame, its icons and its scroll bar are all on screen (and it
// goes on filling the desktop as that changes).
TRect initialBounds(const TDeskTop* desktop, const TRect& wanted) {
    if (desktop && (desktop->size.x < wanted.b.x || desktop->size.y < wanted.b.y)) return desktop->GetExtent();
    return wanted;
}

// The lowest window number from 1 to 9 that no window on the desktop
// carries, or none.
int freeWindowNumber(const TDeskTop& desktop) {
    bool used[10] = {};
    for (TView* p : desktop.subviews())
        if (auto* w = dynamic_cast<TWindow*>(p); w && w->number > 0 && w->number < 10) used[w->number] = true;
    for (int n = 1; n < 10; ++n)
        if (!used[n]) return n;
    return wnNoNumber;
}

} // namespace

LessonsComponent::LessonsComponent(TApplication& app, std::vector<std::uint16_t> order)
    : Component(Table()), app_(app), order_(std::move(order)) {}

std::span<const ComponentCommand> LessonsComponent::Table() { return kCommands; }

// A lesson window in front enables it.
void LessonsComponent::Start() { app_.DisableCommand(cmReflow); }

bool LessonsComponent::Run(std::uint16_t command) {
    if (command == cmWindowList) {
        ShowWindowList();
        return true;
    }
    const LessonEntry* lesson = findLesson(command);
    if (!lesson) return false;
    OpenLesson(lesson->title, lesson->text, lesson->command);
    return true;
}

void LessonsComponent::ShowWelcomeWindow(const Credits& credits) {
    if (app_.Desktop) app_.Desktop->Insert(newWelcomeWindow(credits, initialBounds(app_.Desktop, TRect(0, 0, 80, 23))));
}

TLessonWindow* LessonsComponent::OpenLesson(std::string_view title, const char* text, std::uint16_t lesson) {
    if (lesson == 0)
        for (const LessonEntry& e : lessonTable())
            if (e.text == text) lesson = e.command;
    // 80 by 23, centred by the desktop.
    TRect r = initialBounds(app_.Desktop, TRect(0, 0, 80, 23));
    auto w = std::make_unique<TLessonWindow>(r, title, text, freeWindowNumber(*app_.Desktop), lesson,
                                            [&app = app_] { return app.LowMemory(); });
    w->options |= ofCentered;
    return app_.Desktop->Insert(std::move(w));
}

TLessonWindow* LessonsComponent::WindowOf(std::uint16_t lesson) const {
    if (!app_.Desktop) return nullptr;
    for (TView* p : app_.Desktop->subviews())  // front to back
        if (auto* w = dynamic_cast<TLessonWindow*>(p); w && w->lesson() == lesson) return w;
    return nullptr;
}

TLessonWindow* LessonsComponent::BringToFront(std::uint16_t lesson) {
    const LessonEntry* entry = findLesson(lesson);
    if (!entry || !app_.Desktop) return nullptr;
    if (TLessonWindow* w = WindowOf(lesson)) {
        w->Select();
        return w;
    }
    return OpenLesson(entry->title, entry->text, entry->command);
}

TLessonWindow* LessonsComponent::FrontLesson() const {
    return app_.Desktop ? dynamic_cast<TLessonWindow*>(app_.Desktop->current) : nullptr;
}

void LessonsComponent::GoToLine(int number, int line) {
    if (TLessonWindow* w = BringToFront(static_cast<std::uint16_t>(number)))
        w->viewer->ScrollToLine(line, w->viewer->delta.x);
}

void LessonsComponent::ShowWindowList() {
    auto d = app_.ValidView(std::make_unique<TWindowListDialog>(app_.Desktop));
    if (!d) return;
    // The choice is read before the dialog goes; the window it names is
    // still on the desktop, as closing one takes it off the list.
    if (app_.Desktop->ExecView(d.get()) != cmOK) return;
    if (TWindow* w = d->Chosen()) w->Select();
}

void LessonsComponent::Keep(DesktopState& s) const {
    if (!app_.Desktop) return;
    const std::vector<TView*> views = app_.Desktop->subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto* w = dynamic_cast<TLessonWindow*>(*it);
        if (!w || !findLesson(w->lesson())) continue;
        DesktopState::Window k;
        k.lesson = w->lesson();
        k.bounds = w->ownBounds();
        // A desktop squeezed to nothing gave them; kept as the least one.
        k.area = {std::max(w->ownArea().x, 1), std::max(w->ownArea().y, 1)};
        if (k.bounds.Empty()) k.bounds = TRect(0, 0, 80, 23);
        k.zoomed = w->fillsOwner();
        k.unzoomed = w->zoomRect.Empty() ? k.bounds : w->zoomRect;
        k.topLine = w->viewer->TopLine();
        k.reflow = w->Reflow();
        k.column = w->viewer->delta.x;
        s.windows.push_back(k);
    }
}

void LessonsComponent::Restore(const DesktopState& kept) {
    for (const DesktopState::Window& k : kept.windows) {
        const LessonEntry* lesson = findLesson(static_cast<std::uint16_t>(k.lesson));
        if (!lesson) continue;
        TLessonWindow* w = OpenLesson(lesson->title, lesson->text, lesson->command);
        if (!w) continue;
        w->Place(k.bounds, k.area);
        w->zoomRect = k.unzoomed;
        w->SetReflow(k.reflow);
        w->viewer->ScrollToLine(k.topLine, k.column);
    }
}
