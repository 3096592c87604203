/*
 * Runs the search dialogs and moves the reader from hit to hit. Search fills the one SearchSession
 * with results, SearchAgain works out a neighbouring index, and both finish in ShowHit, which
 * records the index and marks the text. These indexes are positions in the session's hit list, so
 * they hold only until the next run replaces it.
 */
#include "search/SearchCommands.h"

#include "course/CommandTable.h"
#include "framework/program/TApplication.h"
#include "lessons/LessonsComponent.h"
#include "places/PlacesComponent.h"
#include "search/TSearchDialog.h"
#include "search/TSearchResultsDialog.h"
#include "search/TSearchResultsList.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TCheckBoxes.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TProgram.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TRadioButtons.h"
#include "info/MessageBox.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"

#include <array>

using namespace cp437::literals;

namespace {

bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// A message about the phrase: it goes in as a parameter, never as format text.
std::uint16_t tellAbout(TProgram& app, std::string_view format, std::string_view phrase, std::uint16_t options) {
    // The array and the span over it live in this call only, which is enough because MessageBox
    // returns with the answer.
    const std::array<FormatArg, 1> args = {phrase};
    const std::span<const FormatArg> params(args);
    return MessageBox(app, format, &params, options);
}

const std::array kCommands = {
    ComponentCommand{cmSearch, "~B~uscar..."_cp, "F7", kbF7},
    ComponentCommand{cmSearchNext, "", "F3", kbF3, true},
    ComponentCommand{cmSearchPrev, "", "Mays+F3", kbShiftF3, true},
};

} // namespace

SearchCommands::SearchCommands(TApplication& app, LessonsComponent& lessons, PlacesComponent& places)
    : Component(Table()), app_(app), lessons_(lessons), places_(places) {}

// The span points into kCommands, which therefore has to stay at namespace scope.
std::span<const ComponentCommand> SearchCommands::Table() { return kCommands; }

bool SearchCommands::Run(std::uint16_t command) {
    switch (command) {
    case cmSearch: Search(); return true;
    case cmSearchNext: SearchAgain(true); return true;
    case cmSearchPrev: SearchAgain(false); return true;
    default: return false;
    }
}

SearchCommands::~SearchCommands() = default;

// Made on first use from the lessons component's order. Commands without a lesson entry are
// dropped, so an index in the session can differ from the position in that order.
SearchSession& SearchCommands::session() {
    if (!session_) {
        std::vector<const LessonEntry*> order;
        for (std::uint16_t command : lessons_.order())
            if (const LessonEntry* e = findLesson(command)) order.push_back(e);
        session_ = std::make_unique<SearchSession>(std::move(order));
    }
    return *session_;
}

void SearchCommands::ClearMarks() const {
    if (!app_.Desktop) return;
    // The desktop can hold other views than lesson windows; the cast skips them.
    for (TView* v : app_.Desktop->subviews())
        if (auto* w = dynamic_cast<TLessonWindow*>(v); w && w->viewer && w->viewer->CurrentMark()) w->viewer->ClearMark();
}

void SearchCommands::Search() {
    if (!app_.Desktop) return;
    SearchSession& s = session();
    const TLessonWindow* front = lessons_.FrontLesson();
    // -1 stands both for no lesson window in front and for one whose block is not in the session;
    // either way the dialog offers only the whole course.
    const int frontLesson = front ? s.lessonIndexOf(front->block) : -1;
    // Each pass builds a new dialog from the remembered values. The loop ends by cancelling, by a
    // blank phrase or by a search with hits.
    for (;;) {
        auto dialog = std::make_unique<TSearchDialog>(app_.Desktop->size, frontLesson >= 0);
        dialog->phrase->setText(lastPhrase_);
        dialog->options->value = lastOptions_;
        // Without a lesson in front that choice is disabled, so a remembered "this lesson" must
        // not be put back.
        if (frontLesson >= 0) dialog->scope->value = lastScope_;
        if (app_.Desktop->ExecView(dialog.get()) != cmOK) return;
        const std::string phrase = dialog->phrase->data;
        // Left before anything is stored, so a blank phrase changes neither the remembered one nor
        // the current results.
        if (blank(phrase)) return;
        lastPhrase_ = phrase;
        lastOptions_ = dialog->options->value;
        lastScope_ = dialog->scope->value;
        const auto mode = (lastOptions_ & TSearchDialog::exactMatch) ? TextMatcher::Mode::Exact : TextMatcher::Mode::Folded;
        const int only = lastScope_ == TSearchDialog::thisLesson ? frontLesson : -1;
        // The phrase and the choices have been copied out by now; the dialog is gone before a
        // message can come up.
        dialog.reset();

        // Old marks belong to the results that run() is about to replace.
        ClearMarks();
        if (!s.run(phrase, mode, only, (lastOptions_ & TSearchDialog::withSolutions) != 0).empty()) break;
        // The phrase comes back, to be mended.
        tellAbout(app_, "No se ha encontrado «%s»"_cp, phrase, mfInformation | mfOKButton);
    }
    auto results = std::make_unique<TSearchResultsDialog>(app_.Desktop->size, s);
    if (app_.Desktop->ExecView(results.get()) != cmOK) return;
    // Read before the dialog that owns the list is destroyed.
    const int chosen = results->list->focused;
    results.reset();
    ShowHit(chosen);
}

void SearchCommands::SearchAgain(bool forwards) {
    SearchSession& s = session();
    const int count = static_cast<int>(s.hits().size());
    // Also the case after a search that found nothing, since run() leaves an empty list then.
    if (count == 0) {
        Search();
        return;
    }
    int next;
    const TLessonWindow* front = lessons_.FrontLesson();
    const int frontLesson = front ? s.lessonIndexOf(front->block) : -1;
    if (frontLesson >= 0 && front->viewer) {
        // From the hit marked in the window in front, or from its top line.
        const auto& mark = front->viewer->CurrentMark();
        const int line = mark ? mark->line : front->viewer->TopLine() - 1;
        const int column = mark ? mark->column : -1;
        // The position is searched for instead of stepping from s.current, so the reader may have
        // scrolled or changed lesson since. With no mark the column is -1, and a hit at column 0
        // of that line counts as after it.
        next = forwards ? s.hitAfter(frontLesson, line, column) : s.hitBefore(frontLesson, line, column);
    } else {
        // With three hits and none shown yet (current -1), forwards gives 0 and backwards 2. From
        // hit 0 backwards gives -1, which leads to the question below.
        next = forwards ? s.current + 1 : (s.current < 0 ? count - 1 : s.current - 1);
    }
    // Catches both the -1 of hitAfter and hitBefore and a step past the last index.
    if (next < 0 || next >= count) {
        const std::string_view question = forwards ? "No hay más resultados de «%s». ¿Volver al primero?"_cp
                                                   : "No hay resultados anteriores de «%s». ¿Ir al último?"_cp;
        if (tellAbout(app_, question, s.phrase(), mfConfirmation | mfYesButton | mfNoButton) != cmYes) return;
        next = forwards ? 0 : count - 1;
    }
    ShowHit(next, true);
}

void SearchCommands::ShowHit(int index, bool inFront) {
    SearchSession& s = session();
    if (index < 0 || index >= static_cast<int>(s.hits().size())) return;
    const SearchHit& hit = s.hits()[static_cast<std::size_t>(index)];
    // Set before any window is looked for, so the session moves on even if no window can show the
    // hit.
    s.current = index;
    const LessonEntry& lesson = s.lesson(hit.lesson);
    // Must come before the window changes, while the place being left is still in front.
    places_.NoteJump();
    TLessonWindow* w = inFront ? lessons_.FrontLesson() : nullptr;
    if (w) {
        // Blocks are compared by address; a window already on this lesson is not loaded again.
        if (w->block != lesson.text) w->ShowLesson(lesson.title, lesson.text, lesson.command);
    } else {
        w = lessons_.BringToFront(lesson.command);
    }
    if (!w || !w->viewer) return;
    // Before ShowMark, as it would wipe the new mark too; afterwards at most one window has a
    // mark.
    ClearMarks();
    w->viewer->ShowMark({hit.line, hit.column, hit.endLine, hit.endColumn});
}
