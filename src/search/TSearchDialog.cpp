/*
 * Builds the search dialog's controls and places them to suit its current size. The constructor
 * inserts them at a dummy rectangle and layOut gives each its real one, so first display and later
 * resizing share the same arithmetic. The caller fills in and reads phrase, scope and options
 * around the dialog's run.
 */
#include "search/TSearchDialog.h"

#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TCheckBoxes.h"
#include "framework/dialogs/THistory.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TLabel.h"
#include "framework/dialogs/TRadioButtons.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace cp437::literals;

namespace {

constexpr int kWidth = 56, kHeight = 13;

TRect centred(TPoint desktop) { return TRect::centredIn(desktop, kWidth, kHeight); }

} // namespace

TSearchDialog::TSearchDialog(TPoint desktopSize, bool lessonInFront) : TDialog(centred(desktopSize), "Buscar"_cp) {
    // Built anywhere, then placed by layOut().
    const TRect nowhere(1, 1, 2, 2);
    auto line = std::make_unique<TInputLine>(nowhere, kMaxPhrase);
    // The label takes the input line's raw pointer, so this has to happen before the line is moved
    // into the dialog.
    label_ = Insert(std::make_unique<TLabel>(nowhere, "~T~exto a buscar:"_cp, line.get()));
    phrase = Insert(std::move(line));
    history_ = Insert(std::make_unique<THistory>(nowhere, phrase, kHistoryId));
    scope = Insert(std::make_unique<TRadioButtons>(
        nowhere, std::vector<std::string>{std::string("en todo el ~c~urso"_cp), std::string("en esta ~l~ección"_cp)}));
    // The order of the texts must match the Option bits: the first box is 1, the second 2.
    options = Insert(std::make_unique<TCheckBoxes>(
        nowhere, std::vector<std::string>{std::string("~d~istinguir mayúsculas y acentos"_cp),
                                          std::string("incluir las ~s~oluciones de los ejercicios"_cp)}));
    search_ = Insert(std::make_unique<TButton>(nowhere, "~B~uscar"_cp, cmOK, bfDefault));
    cancel_ = Insert(std::make_unique<TButton>(nowhere, "Cancelar"_cp, cmCancel, bfNormal));
    layOut();
    // Disabled, not left out, so the button numbers still match Scope.
    if (!lessonInFront) scope->SetButtonState(thisLesson, false);
    phrase->Select();
}

void TSearchDialog::ChangeBounds(const TRect& bounds) {
    // The base class goes first, because layOut reads the new size.
    TDialog::ChangeBounds(bounds);
    layOut();
}

// From the size alone, so that a dialog open while the screen changes size
// comes back as it was.
void TSearchDialog::layOut() {
    const int w = size.x;
    // Short of rows, the blank rows between the groups go first.
    const bool roomy = size.y >= kHeight;
    const int labelY = roomy ? 2 : 1;
    const int scopeY = labelY + (roomy ? 3 : 2);
    const int exactY = scopeY + (roomy ? 3 : 2);
    // At the full 13 rows the groups start at 2, 5 and 8 and the buttons at 10. With 10 rows they
    // start at 1, 3 and 5, and the buttons at 7. Lower still, the buttons stay under the check
    // boxes and run past the frame.
    const int buttonsY = std::max(size.y - 3, exactY + 2);
    // Leaves three columns for the history button; at width 56 the line spans 3 to 50 and a longer
    // phrase has to scroll.
    const int lineEnd = std::max(w - 6, 5);
    // Two buttons of 12 and a gap of 2 make 26.
    const int bx = std::max((w - 26) / 2, 1);
    const std::pair<TView*, TRect> places[] = {
        {label_, TRect(2, labelY, w - 2, labelY + 1)},
        {phrase, TRect(3, labelY + 1, lineEnd, labelY + 2)},
        {history_, TRect(lineEnd, labelY + 1, lineEnd + 3, labelY + 2)},
        {scope, TRect(3, scopeY, w - 3, scopeY + 2)},
        {options, TRect(3, exactY, w - 3, exactY + 2)},
        {search_, TRect(bx, buttonsY, bx + 12, buttonsY + 2)},
        {cancel_, TRect(bx + 14, buttonsY, bx + 26, buttonsY + 2)},
    };
    // Views already in place are skipped, so an unchanged size causes no ChangeBounds calls.
    for (auto [view, r] : places)
        if (!(r == view->GetBounds())) view->ChangeBounds(r);
}
