/*
 * Owns the components and passes events, idle time and kept state on to them. The constructor
 * makes the components, then the framework's views, then starts each component; the gadgets come
 * later, through InsertGadgets. An event goes through the framework first and then along the
 * component list until one takes it. The raw pointers beside the list only give typed access to
 * what the list owns.
 */
#include "app/TCourseApp.h"

#include "app/CourseMenus.h"
#include "app/Palettes.h"
#include "app/ProgramComponent.h"
#include "app/TCourseStatusLine.h"
#include "course/CommandTable.h"
#include "framework/program/TDeskTop.h"
#include "examples/ExamplesComponent.h"
#include "framework/base/Cp437Literal.h"
#include "framework/menus/TMenuBar.h"
#include "framework/program/TViewContext.h"
#include "gadgets/GadgetRow.h"
#include "histories/HistoriesComponent.h"
#include "info/HelpComponent.h"
#include "info/MessageBox.h"
#include "lessons/LessonsComponent.h"
#include "index/IndexComponent.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "places/PlacesComponent.h"
#include "places/ProgressComponent.h"
#include "search/SearchCommands.h"
#include "state/KeptStateComponent.h"

using namespace cp437::literals;

// The components come first: the menu bar and the status line are made of
// their tables.
TCourseApp::TCourseApp(Platform& platform) : TApplication(platform) {
    // Each component takes references to ones made above it, so a move must respect those needs;
    // it also changes who is offered a command first.
    lessons_ = add(std::make_unique<LessonsComponent>(*this, courseLessonOrder()));
    places_ = add(std::make_unique<PlacesComponent>(*this, *lessons_));
    search_ = add(std::make_unique<SearchCommands>(*this, *lessons_, *places_));
    progress_ = add(std::make_unique<ProgressComponent>(*this, *lessons_, *places_));
    add(std::make_unique<IndexComponent>(*this, *lessons_, *places_, *search_));
    examples_ = add(std::make_unique<ExamplesComponent>(*this, *lessons_));
    add(std::make_unique<HelpComponent>(*this));
    add(std::make_unique<HistoriesComponent>(context().histories));
    program_ = add(std::make_unique<ProgramComponent>(*this));
    // The list is handed over before this component is in it: add appends it once its constructor
    // is done.
    kept_ = add(std::make_unique<KeptStateComponent>(*this, components_));
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides.
    Init();
    for (const auto& c : components_) c->Start();
}

// Defined here because the header only declares Component, and deleting the list's elements needs
// the full type.
TCourseApp::~TCourseApp() = default;

template <class C>
C* TCourseApp::add(std::unique_ptr<C> component) {
    // Taken before the move empties the pointer. It stays valid as the vector grows, since only
    // the owning pointers move.
    C* c = component.get();
    components_.push_back(std::move(component));
    return c;
}

TPalette TCourseApp::GetPalette() const { return coursePalettes()[static_cast<std::size_t>(AppPalette())]; }

void TCourseApp::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    MenuBar = new TMenuBar(r, courseMenuTree());
}

void TCourseApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    std::vector<ComponentHint> hints;
    // Hints are joined in component order, and the status line takes the first match, so the
    // earlier component wins a shared context.
    for (const auto& c : components_) hints.insert(hints.end(), c->hints().begin(), c->hints().end());
    StatusLine = new TCourseStatusLine(r, courseStatusDefs(components_), std::move(hints));
}

// Components see only a key or command that the framework left in the event. The first to return
// true ends the search, and the event is cleared so that it is not used twice.
void TCourseApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    for (const auto& c : components_)
        if ((event.what == evKeyDown && c->HandleKey(event.keyDown)) ||
            (event.what == evCommand && c->Run(event.message.command))) {
            ClearEvent(event);
            return;
        }
}

DesktopState TCourseApp::CaptureState() const { return kept_->Capture(); }
void TCourseApp::RestoreState(const DesktopState& kept) { kept_->Restore(kept); }
void TCourseApp::RestoreFrom(const StateFile& file) { kept_->RestoreFrom(file); }

void TCourseApp::ShowWelcomeWindow(const Credits& credits) { lessons_->ShowWelcomeWindow(credits); }

void TCourseApp::OutOfMemory() { MessageBox(*this, "No hay memoria suficiente."_cp, nullptr, mfError | mfOKButton); }

void TCourseApp::WriteShellMsg() { PrintStr("Teclea EXIT para volver a TIVEL... "_cp); }

void TCourseApp::ShellFailed(const ShellOutcome& outcome) { program_->ShellFailed(outcome); }

void TCourseApp::Idle() {
    TApplication::Idle();
    for (const auto& c : components_) c->Idle();
    gadgets().update();
}

int TCourseApp::idleTimeoutMs() const {
    const int mine = TApplication::idleTimeoutMs(), theirs = gadgets().msUntilChange();
    // A negative value means no deadline: -1 and 500 give 500, 100 and 500 give 100, 100 and -1
    // give 100.
    return mine < 0 || (theirs >= 0 && theirs < mine) ? theirs : mine;
}

void TCourseApp::InsertGadgets() {
    const GadgetRow row = GadgetRow::insertInto(*this);
    // The three pointers must be set before placeGadgets, which builds its row from them.
    DateView = row.date;
    TimeView = row.time;
    FreeMemView = row.freeMem;
    placeGadgets();
}

void TCourseApp::ChangeBounds(const TRect& bounds) {
    // The base goes first so that size.x is already the new width when the gadgets are placed.
    TApplication::ChangeBounds(bounds);
    placeGadgets();
}

void TCourseApp::placeGadgets() {
    auto* bar = dynamic_cast<TMenuBar*>(MenuBar);
    // With no TMenuBar in place, the cast gives null and the titles count as ending at column 0.
    gadgets().place(size.x, bar ? bar->TitlesEnd() : 0);
}

void TCourseApp::OpenAtStart(std::uint16_t lesson) {
    // A lesson that BringToFront refuses leaves the progress component untouched.
    if (lessons_->BringToFront(lesson)) progress_->NoOffer();
}
