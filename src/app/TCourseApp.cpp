#include "app/TCourseApp.h"

#include "app/CourseMenus.h"
#include "app/Palettes.h"
#include "app/ProgramComponent.h"
#include "app/TCourseStatusLine.h"
#include "course/CommandTable.h"
#include "framework/program/TDeskTop.h"
#include "examples/ExamplesComponent.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/PrintStr.h"
#include "framework/menus/TMenuBar.h"
#include "framework/platform/Platform.h"
#include "framework/program/TViewContext.h"
#include "gadgets/TDateView.h"
#include "gadgets/TFreeMemView.h"
#include "gadgets/TTimeView.h"
#include "histories/HistoriesComponent.h"
#include "info/HelpComponent.h"
#include "info/MessageBox.h"
#include "lessons/LessonsComponent.h"
#include "index/IndexComponent.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "places/PlacesComponent.h"
#include "places/ProgressComponent.h"
#include "places/ReaderKeys.h"
#include "search/SearchCommands.h"
#include "state/KeptStateComponent.h"

using namespace cp437::literals;

// The components come first: the menu bar and the status line are made of
// their tables.
TCourseApp::TCourseApp() {
    lessons_ = add(std::make_unique<LessonsComponent>(courseLessonOrder()));
    places_ = add(std::make_unique<PlacesComponent>(*lessons_));
    search_ = add(std::make_unique<SearchCommands>(*lessons_, *places_));
    progress_ = add(std::make_unique<ProgressComponent>(*lessons_, *places_));
    add(std::make_unique<IndexComponent>(*places_, *search_));
    examples_ = add(std::make_unique<ExamplesComponent>(*lessons_));
    add(std::make_unique<HelpComponent>());
    add(std::make_unique<HistoriesComponent>(context().histories));
    add(std::make_unique<ProgramComponent>(*this));
    kept_ = add(std::make_unique<KeptStateComponent>(components_));
    Init();
    for (const auto& c : components_) c->Start();
}

TCourseApp::~TCourseApp() = default;

template <class C>
C* TCourseApp::add(std::unique_ptr<C> component) {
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
    for (const auto& c : components_) hints.insert(hints.end(), c->hints().begin(), c->hints().end());
    StatusLine = new TCourseStatusLine(r, courseStatusDefs(components_), std::move(hints));
}

void TCourseApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.what == evKeyDown) {
        // A letter the lesson window in front left alone.
        if (TLessonWindow* w = lessons_->FrontLesson(); w && ReaderKeys::Handle(event.keyDown, *w)) ClearEvent(event);
        return;
    }
    if (event.what != evCommand) return;
    for (const auto& c : components_)
        if (c->Run(event.message.command)) {
            ClearEvent(event);
            return;
        }
}

DesktopState TCourseApp::CaptureState() const { return kept_->Capture(); }
void TCourseApp::RestoreState(const DesktopState& kept) { kept_->Restore(kept); }
void TCourseApp::RestoreFrom(const StateFile& file) { kept_->RestoreFrom(file); }

void TCourseApp::ShowWelcomeWindow() { lessons_->ShowWelcomeWindow(); }

void TCourseApp::OutOfMemory() { MessageBox("No hay memoria suficiente."_cp, nullptr, mfError | mfOKButton); }

void TCourseApp::WriteShellMsg() { PrintStr("Teclea EXIT para volver a TIVEL... "_cp); }

void TCourseApp::ShellFailed(const ShellOutcome& outcome) { ProgramComponent::ShellFailed(outcome); }

void TCourseApp::Idle() {
    TApplication::Idle();
    progress_->Follow();
    if (DateView) DateView->Update();
    if (TimeView) TimeView->Update();
    if (FreeMemView) FreeMemView->Update();
    if (examples_) examples_->Idle();
}

int TCourseApp::idleTimeoutMs() const {
    int ms = TApplication::idleTimeoutMs();
    auto sooner = [&ms](int t) {
        if (t >= 0 && (ms < 0 || t < ms)) ms = t;
    };
    // The date and the time change only at a minute's turn.
    if ((TimeView && TimeView->GetState(sfVisible)) || (DateView && DateView->GetState(sfVisible))) {
        const LocalTime t = Platform::current().clock().now();
        sooner(60'000 - t.second * 1000 - t.hundredths * 10);
    }
    if (FreeMemView) sooner(FreeMemView->msUntilReading());
    return ms;
}

void TCourseApp::InsertGadgets() {
    TRect r = GetExtent();
    const int w = r.b.x;
    FreeMemView = Insert(std::make_unique<TFreeMemView>(TRect(w - 13, 0, w, 1)));
    TimeView = Insert(std::make_unique<TTimeView>(TRect(w - 20, 0, w - 13, 1)));
    DateView = Insert(std::make_unique<TDateView>(TRect(w - 30, 0, w - 20, 1)));
    placeGadgets();
}

void TCourseApp::ChangeBounds(const TRect& bounds) {
    TApplication::ChangeBounds(bounds);
    placeGadgets();
}

// Side by side against the right end of the top row, date, time, free
// memory, clear of the menu titles: on a row too narrow for all three the
// free memory gives way first, then the time, then the date (hidden, they
// come back when the row is wide enough).
void TCourseApp::placeGadgets() {
    struct Gadget {
        TView* view;
        int width;
    };
    const Gadget gadgets[] = {{DateView, 10}, {TimeView, 7}, {FreeMemView, 13}};
    if (!DateView || !TimeView || !FreeMemView) return;
    auto* bar = dynamic_cast<TMenuBar*>(MenuBar);
    const int free = bar ? bar->TitlesEnd() : 0;
    int shown = 3, width = 30;
    while (shown > 0 && size.x - width < free) width -= gadgets[--shown].width;
    int x = size.x - width;
    for (int i = 0; i < 3; ++i) {
        TView* v = gadgets[i].view;
        if (i < shown) {
            v->MoveTo(x, 0);
            v->Show();
            x += gadgets[i].width;
        } else {
            v->Hide();
        }
    }
}

void TCourseApp::OpenAtStart(std::uint16_t lesson) {
    const LessonEntry* entry = findLesson(lesson);
    if (!entry) return;
    progress_->NoOffer();
    for (TView* p : Desktop ? Desktop->subviews() : std::vector<TView*>{})
        if (auto* w = dynamic_cast<TLessonWindow*>(p); w && w->lesson() == lesson) {
            w->Select();
            return;
        }
    lessons_->OpenLesson(entry->title, entry->text, entry->command);
}
