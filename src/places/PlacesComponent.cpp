/*
 * Carries out the commands for bookmarks, neighbouring lessons and the jump history, acting on the
 * lesson window in front. Jumps made here call NoteJump() before the window changes, because it
 * reads the place from that window. GoBack() and GoForward() don't: they hand the current place to
 * the history, which moves it to the opposite stack, and then call ShowPlace(). Bookmarks are held
 * here while the program runs and pass through Keep() and Restore() to the desktop's state.
 */
#include "places/PlacesComponent.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TProgram.h"
#include "course/StatusNotice.h"
#include "framework/base/FormatStr.h"
#include "info/MessageBox.h"
#include "lessons/LessonsComponent.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "places/ReaderKeys.h"
#include "places/TBookmarkList.h"
#include "places/TBookmarksDialog.h"

#include <algorithm>
#include <array>

using namespace cp437::literals;

namespace {

const std::array kCommands = {
    ComponentCommand{cmNextLesson, "Siguie~n~te tema"_cp, "Alt+→"_cp, kbAltRight},
    ComponentCommand{cmPrevLesson, "Tema ~a~nterior"_cp, "Alt+←"_cp, kbAltLeft},
    ComponentCommand{cmBack, "A~t~rás"_cp, "F8", kbF8},
    ComponentCommand{cmForward, "A~d~elante"_cp, "Mays+F8", kbShiftF8},
    ComponentCommand{cmBookmark, "~M~arcar la línea"_cp, "Ctrl+K", kbCtrlK},
    ComponentCommand{cmBookmarks, "Ma~r~cadores..."_cp, "Alt+M", kbAltM},
};

} // namespace

PlacesComponent::PlacesComponent(TApplication& app, LessonsComponent& lessons) : Component(Table()), app_(app), lessons_(lessons) {}

std::span<const ComponentCommand> PlacesComponent::Table() { return kCommands; }

// False means the command is not one of this component's.
bool PlacesComponent::Run(std::uint16_t command) {
    switch (command) {
    case cmNextLesson: StepLesson(1); return true;
    case cmPrevLesson: StepLesson(-1); return true;
    case cmBookmark: AddBookmark(); return true;
    case cmBookmarks: ShowBookmarks(); return true;
    case cmBack: GoBack(); return true;
    case cmForward: GoForward(); return true;
    default: return false;
    }
}

bool PlacesComponent::HandleKey(const KeyDownEvent& key) {
    TLessonWindow* w = lessons_.FrontLesson();
    return w && ReaderKeys::Handle(key, *w);
}

void PlacesComponent::Keep(DesktopState& state) const { state.bookmarks = bookmarks; }

// The limit is applied here as well, since a state may hold more marks than are allowed.
void PlacesComponent::Restore(const DesktopState& state) {
    bookmarks = state.bookmarks;
    keepTheNewest();
}

// The size test has to come first: with fewer marks than the limit, the end of the range would lie
// before the start of the vector. With three too many, the first three go.
void PlacesComponent::keepTheNewest() {
    if (bookmarks.size() > DesktopState::kMaxBookmarks)
        bookmarks.erase(bookmarks.begin(), bookmarks.end() - DesktopState::kMaxBookmarks);
}

void PlacesComponent::AddBookmark() {
    TLessonWindow* w = lessons_.FrontLesson();
    if (!w || !findLesson(w->lesson())) return;
    const DesktopState::Bookmark mark{w->lesson(), w->viewer->TopLine()};
    // Marking the same line again moves its mark to the newest end instead of adding a second one,
    // so it is also the last to be dropped.
    std::erase(bookmarks, mark);
    bookmarks.push_back(mark);
    keepTheNewest();
    tellOnStatusLine(app_, FormatStr("Marcada la línea %d de «%s»; Alt+M muestra los marcadores."_cp,
                               {static_cast<long>(mark.line), std::string_view(w->title)}));
}

void PlacesComponent::ShowBookmarks() {
    if (bookmarks.empty()) {
        MessageBox(app_, "\x03" "No hay marcadores.\r\x03" "Ctrl+K marca la línea de arriba de la lección."_cp, nullptr,
                   mfInformation | mfOKButton);
        return;
    }
    auto d = app_.ValidView(std::make_unique<TBookmarksDialog>(app_.Desktop->size, bookmarks));
    if (!d) return;
    if (app_.Desktop->ExecView(d.get()) != cmOK) return;
    // The focused row is used directly as an index into bookmarks, so the dialog's list has to
    // keep the same order. The range test covers a list with no valid row in focus.
    const int chosen = d->list->focused;
    if (chosen < 0 || chosen >= static_cast<int>(bookmarks.size())) return;
    // A copy, so the jump doesn't depend on the vector staying as it is.
    const DesktopState::Bookmark mark = bookmarks[static_cast<std::size_t>(chosen)];
    NoteJump();
    lessons_.GoToLine(mark.lesson, mark.line);
}

void PlacesComponent::StepLesson(int direction) {
    TLessonWindow* w = lessons_.FrontLesson();
    if (!w) return;
    const std::vector<std::uint16_t>& order = lessons_.order();
    auto at = std::find(order.begin(), order.end(), w->lesson());
    if (at == order.end()) return;
    // The difference is signed, so going back from the first lesson gives -1 and is refused below
    // rather than wrapping round to a huge index.
    const auto index = at - order.begin() + direction;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(order.size())) return;
    const LessonEntry* next = findLesson(order[static_cast<std::size_t>(index)]);
    if (!next) return;
    // Noted only once the step is sure to happen. Recording clears the forward places, which a
    // refused step at either end of the course must not do.
    NoteJump();
    w->ShowLesson(next->title, next->text, next->command);
}

// Empty when no lesson window is in front or its lesson is not in the course, so a place that
// could not be shown again stays out of the history.
std::optional<PlacesComponent::Place> PlacesComponent::CurrentPlace() const {
    const TLessonWindow* w = lessons_.FrontLesson();
    if (!w || !w->viewer || !findLesson(w->lesson())) return std::nullopt;
    return Place{w->lesson(), w->viewer->TopLine()};
}

void PlacesComponent::NoteJump() {
    if (const auto here = CurrentPlace()) history.record(*here);
}

// Leaves the history alone, so a caller making a new jump has to call NoteJump() first. The place
// may come from a saved state, so its lesson is looked up again and nothing happens if the course
// lacks it.
void PlacesComponent::ShowPlace(const Place& place) {
    const LessonEntry* lesson = findLesson(static_cast<std::uint16_t>(place.lesson));
    if (!lesson || !app_.Desktop) return;
    TLessonWindow* w = lessons_.WindowOf(lesson->command);
    if (w) w->Select();
    else if ((w = lessons_.FrontLesson())) w->ShowLesson(lesson->title, lesson->text, lesson->command);
    else w = lessons_.OpenLesson(lesson->title, lesson->text, lesson->command);
    // Scrolls only up or down; the column stays where the viewer has it.
    if (w && w->viewer) w->viewer->ScrollToLine(place.line, w->viewer->delta.x);
}

// The current place goes along so that the history can keep it for forward. It also lets back skip
// entries equal to where the reader already is, which would look like a key that does nothing.
void PlacesComponent::GoBack() {
    if (const auto there = history.back(CurrentPlace())) ShowPlace(*there);
    else tellOnStatusLine(app_, "No hay ningún sitio anterior al que volver."_cp);
}

void PlacesComponent::GoForward() {
    if (const auto there = history.forward(CurrentPlace())) ShowPlace(*there);
    else tellOnStatusLine(app_, "No hay ningún sitio siguiente al que ir."_cp);
}
