/*
 * Follows which lessons have been read to the end and where the reader last was, and offers to go
 * on from there. Follow() gathers both from the open windows, and show() brings the menu and the
 * welcome window's title up to date. Restore() loads saved progress and, when there are no windows
 * to bring back, posts a command that leads to offer(). Going on uses PlacesComponent, so it
 * counts as a jump that back can undo.
 */
#include "places/ProgressComponent.h"

#include "course/CommandTable.h"
#include "course/StatusNotice.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "framework/menus/TMenuView.h"
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TProgram.h"
#include "framework/windows/TFrame.h"
#include "info/MessageBox.h"
#include "info/TWelcomeWindow.h"
#include "lessons/LessonsComponent.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "places/PlacesComponent.h"

#include <array>

using namespace cp437::literals;

namespace {

// The last entry has no title or key: it is there so that the event Restore() posts finds its way
// to offer().
const std::array kCommands = {
    ComponentCommand{cmContinue, "~C~ontinuar"_cp},
    ComponentCommand{cmForgetProgress, "~B~orrar el progreso..."_cp},
    ComponentCommand{cmOfferContinue},
};

} // namespace

ProgressComponent::ProgressComponent(TApplication& app, LessonsComponent& lessons, PlacesComponent& places)
    : Component(Table()), app_(app), lessons_(lessons), places_(places) {}

std::span<const ComponentCommand> ProgressComponent::Table() { return kCommands; }

bool ProgressComponent::Run(std::uint16_t command) {
    switch (command) {
    case cmContinue: Continue(); return true;
    case cmForgetProgress: Forget(); return true;
    case cmOfferContinue: offer(); return true;
    default: return false;
    }
}

void ProgressComponent::Keep(DesktopState& state) const {
    state.read.assign(progress.read().begin(), progress.read().end());
    state.lastPlace = progress.lastPlace();
}

// Adds to the progress already held and does not clear it first.
void ProgressComponent::Restore(const DesktopState& state) {
    for (int lesson : state.read) progress.markRead(lesson);
    if (state.lastPlace) {
        progress.setLastPlace(*state.lastPlace);
        // With no window to read on in, the offer to go on where it was left,
        // once the loop runs.
        if (state.windows.empty() ) {
            // Posted rather than called, because offer() opens a box that waits for an answer.
            TEvent e = TEvent::command(cmOfferContinue);
            app_.PutEvent(e);
        }
    }
    show();
}

// Looks at the visible lesson windows, not just the one in front, so a lesson can count as read
// while another has the focus.
void ProgressComponent::Follow() {
    if (!app_.Desktop) return;
    bool changed = false;
    for (TView* p : app_.Desktop->subviews()) {
        auto* w = dynamic_cast<TLessonWindow*>(p);
        if (!w || !w->viewer || !w->GetState(sfVisible) || !findLesson(w->lesson())) continue;
        // The end is on screen when the top row plus the height reaches the limit: with a limit of
        // 60 and 20 rows, from top row 40 on. A lesson shorter than its window passes at once; a
        // viewer with no height never does.
        const TLessonViewer& v = *w->viewer;
        // Its last row on screen, however short the lesson.
        if (v.size.y > 0 && v.delta.y + v.size.y >= v.limit.y && progress.markRead(w->lesson())) changed = true;
    }
    // With no lesson in front the earlier place stays, so closing the last window does not lose
    // where to go on.
    if (const auto here = places_.CurrentPlace()) progress.setLastPlace(*here);
    // The menu and title are redone only when a lesson has newly been marked.
    if (changed) show();
}

void ProgressComponent::Continue() {
    const auto last = progress.lastPlace();
    if (!last || !findLesson(static_cast<std::uint16_t>(last->lesson))) {
        MessageBox(app_, "\x03" "Todavía no se ha leído nada."_cp, nullptr, mfInformation | mfOKButton);
        return;
    }
    // ShowPlace() records nothing itself, so the place being left has to be noted before it.
    places_.NoteJump();
    places_.ShowPlace(*last);
}

void ProgressComponent::offer() {
    const auto last = progress.lastPlace();
    // Nothing is asked if a lesson has come to the front since the command was posted. That case
    // leaves offer_ set, so a later command may still ask.
    if (!offer_ || !last || lessons_.FrontLesson()) return;
    // Cleared before the box opens, so the question is put at most once whatever the answer.
    offer_ = false;
    const LessonEntry* lesson = findLesson(static_cast<std::uint16_t>(last->lesson));
    if (!lesson) return;
    const std::vector<FormatArg> args = {std::string_view(lesson->title), static_cast<long>(last->line)};
    // The span only points into args, which therefore has to be a named vector that lives until
    // the box closes.
    const std::span<const FormatArg> params(args);
    if (MessageBox(app_, "\x03" "¿Seguir leyendo donde se dejó?\r\x03«%s», línea %d"_cp, &params,
                   mfConfirmation | mfYesButton | mfNoButton) == cmYes)
        Continue();
}

void ProgressComponent::Forget() {
    if (MessageBox(app_, "\x03" "¿Olvidar qué lecciones se han leído y dónde se dejó la lectura?"_cp, nullptr,
                   mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return;
    // Clears the last place along with the read marks, so show() has to follow for the menu and
    // the title to agree.
    progress.clear();
    show();
    tellOnStatusLine(app_, "Se ha olvidado lo leído."_cp);
}

// Both the menu bar and the desktop may be absent, and each is tested on its own, so the menu is
// still marked when there is no desktop.
void ProgressComponent::show() {
    if (app_.MenuBar && app_.MenuBar->menu) progress.markMenu(*app_.MenuBar->menu);
    if (!app_.Desktop) return;
    for (TView* p : app_.Desktop->subviews())
        if (auto* welcome = dynamic_cast<TWelcomeWindow*>(p)) {
            std::string figure = progress.summary(lessons_.order());
            // An unchanged figure needs no redrawing.
            if (figure == welcome->title) return;
            welcome->title = std::move(figure);
            // Setting the title does not repaint it, so the frame is drawn again here.
            if (welcome->frame) welcome->frame->DrawView();
        }
}
