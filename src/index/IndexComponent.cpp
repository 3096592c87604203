/*
 * Runs the index command: a modal dialog picks a term, then its lesson is shown at the term's line
 * and the term is marked. The dialog works on its own copy of the course order and is destroyed
 * before the lesson is shown.
 */
#include "index/IndexComponent.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "index/TIndexDialog.h"
#include "lessons/LessonsComponent.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "places/PlacesComponent.h"
#include "search/SearchCommands.h"

#include <array>

using namespace cp437::literals;

namespace {

const std::array kCommands = {
    ComponentCommand{cmIndex, "~I~ndice de términos..."_cp, "Alt+I", kbAltI},
};

} // namespace

IndexComponent::IndexComponent(TApplication& app, LessonsComponent& lessons, PlacesComponent& places,
                               SearchCommands& search)
    : Component(Table()), app_(app), lessons_(lessons), places_(places), search_(search) {}

std::span<const ComponentCommand> IndexComponent::Table() { return kCommands; }

bool IndexComponent::Run(std::uint16_t command) {
    if (command != cmIndex) return false;
    ShowIndex();
    return true;
}

void IndexComponent::ShowIndex() {
    if (!app_.Desktop) return;
    auto d = app_.ValidView(std::make_unique<TIndexDialog>(app_.Desktop->size, lessons_.order()));
    if (!d || app_.Desktop->ExecView(d.get()) != cmOK) return;
    const CourseIndex::Entry* chosen = d->Chosen();
    if (!chosen) return;
    // Copied while the dialog still exists, so that nothing below depends on its life.
    const CourseIndex::Entry term = *chosen;
    d.reset();
    // Has to come before ShowPlace, while the reader is still at the place being left.
    places_.NoteJump();
    places_.ShowPlace({term.lesson, term.line});
    // Whether the lesson really came up is judged by the desktop's current window; if it is
    // another one, no mark is set and the old marks stay.
    auto* w = dynamic_cast<TLessonWindow*>(app_.Desktop->current);
    if (!w || w->lesson() != term.lesson || !w->viewer) return;
    search_.ClearMarks();
    const int line = term.line - 1;
    w->viewer->ShowMark({line, term.column, line, term.column + term.length});
}
