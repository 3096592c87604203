#include "app/TCourseApp.h"

#include "app/CommandTable.h"
#include "app/CourseMenus.h"
#include "app/Palettes.h"
#include "app/TCourseStatusLine.h"
#include "framework/Cp437Literal.h"
#include "framework/PrintStr.h"
#include "framework/TDeskTop.h"
#include "framework/TMenuBar.h"
#include "gadgets/TDateView.h"
#include "gadgets/TFreeMemView.h"
#include "gadgets/TTimeView.h"
#include "info/HelpPage.h"
#include "info/HelpPages.h"
#include "info/MessageBox.h"
#include "info/WelcomeWindow.h"
#include "lessons/TLessonWindow.h"

using namespace cp437::literals;

TCourseApp::TCourseApp() { Init(); }

TPalette TCourseApp::GetPalette() const { return coursePalettes()[static_cast<std::size_t>(AppPalette)]; }

void TCourseApp::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    MenuBar = new TMenuBar(r, courseMenuTree());
}

void TCourseApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    StatusLine = new TCourseStatusLine(r, courseStatusDefs());
}

void TCourseApp::Idle() {
    TApplication::Idle();
    if (DateView) DateView->Update();
    if (TimeView) TimeView->Update();
    if (FreeMemView) FreeMemView->Update();
}

void TCourseApp::OutOfMemory() { MessageBox("No hay memoria suficiente."_cp, nullptr, mfError | mfOKButton); }

void TCourseApp::WriteShellMsg() { PrintStr("Teclea EXIT para volver a TIVEL... "_cp); }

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

// A window's bounds where the desktop holds them, else the whole desktop, so
// that its frame, its icons and its scroll bar are all on screen (and it
// goes on filling the desktop as that changes).
TRect TCourseApp::initialBounds(const TRect& wanted) const {
    if (Desktop && (Desktop->size.x < wanted.b.x || Desktop->size.y < wanted.b.y)) return Desktop->GetExtent();
    return wanted;
}

void TCourseApp::ShowWelcomeWindow() {
    if (Desktop) Desktop->Insert(newWelcomeWindow(initialBounds(TRect(0, 0, 80, 23))));
}

void TCourseApp::OpenLesson(std::string_view title, const char* text) {
    // 80 by 23, centred by the desktop.
    TRect r = initialBounds(TRect(0, 0, 80, 23));
    auto w = std::make_unique<TLessonWindow>(r, title, text);
    w->options |= ofCentered;
    Desktop->Insert(std::move(w));
}

void TCourseApp::ShowGeneralHelp() { showGeneralHelp(); }
void TCourseApp::ShowAuthorHelp() { showAuthorHelp(); }
void TCourseApp::ShowLatestVersionHelp() { showLatestVersionHelp(); }
void TCourseApp::ShowExtendedEditionHelp() { showExtendedEditionHelp(); }

void TCourseApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    const std::uint16_t command = event.message.command;
    switch (command) {
    case cmHelpGeneral: ShowGeneralHelp(); break;
    case cmHelpAuthor: ShowAuthorHelp(); break;
    case cmHelpLatestVersion: ShowLatestVersionHelp(); break;
    case cmHelpExtendedEdition: ShowExtendedEditionHelp(); break;
    case cmShell: DosShell(); break;
    default:
        if (const LessonEntry* lesson = findLesson(command)) {
            OpenLesson(lesson->title, lesson->text);
            break;
        }
        if (!helpPagesOf(command).empty()) {
            showHelp(command);
            break;
        }
        return;
    }
    ClearEvent(event);
}
