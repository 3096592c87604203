#include "index/IndexComponent.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TProgram.h"
#include "index/TIndexDialog.h"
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

IndexComponent::IndexComponent(PlacesComponent& places, SearchCommands& search)
    : Component(Table()), places_(places), search_(search) {}

std::span<const ComponentCommand> IndexComponent::Table() { return kCommands; }

bool IndexComponent::Run(std::uint16_t command) {
    if (command != cmIndex) return false;
    ShowIndex();
    return true;
}

void IndexComponent::ShowIndex() {
    if (!Desktop || !Application) return;
    auto d = Application->ValidView(std::make_unique<TIndexDialog>(Desktop->size));
    if (!d || Desktop->ExecView(d.get()) != cmOK) return;
    const CourseIndex::Entry* chosen = d->Chosen();
    if (!chosen) return;
    const CourseIndex::Entry term = *chosen;
    d.reset();
    places_.NoteJump();
    places_.ShowPlace({term.lesson, term.line});
    auto* w = dynamic_cast<TLessonWindow*>(Desktop->current);
    if (!w || w->lesson() != term.lesson || !w->viewer) return;
    search_.ClearMarks();
    const int line = term.line - 1;
    w->viewer->ShowMark({line, term.column, line, term.column + term.length});
}
