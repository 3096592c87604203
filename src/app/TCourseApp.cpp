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
    FreeMemView = new TFreeMemView(TRect(w - 13, 0, w, 1));
    Insert(FreeMemView);
    TimeView = new TTimeView(TRect(w - 20, 0, w - 13, 1));
    Insert(TimeView);
    DateView = new TDateView(TRect(w - 30, 0, w - 20, 1));
    Insert(DateView);
}

void TCourseApp::ShowWelcomeWindow() {
    if (Desktop) Desktop->Insert(newWelcomeWindow());
}

void TCourseApp::OpenLesson(std::string_view title, const char* text) {
    // Always 80 by 23, whatever the screen; the desktop centres it.
    TRect r(0, 0, 80, 23);
    auto* w = new TLessonWindow(r, title, text);
    w->options |= ofCentered;
    Desktop->Insert(w);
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
