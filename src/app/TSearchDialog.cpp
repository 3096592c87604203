/*
 * Builds the search dialog, sized to the desktop. The rows are worked out from the top down, each
 * group's from the one above, and the controls are then inserted with the phrase, scope and exact
 * pointers kept for reading the answers.
 */
#include "app/TSearchDialog.h"

#include "framework/Cp437Literal.h"
#include "framework/TButton.h"
#include "framework/TCheckBoxes.h"
#include "framework/THistory.h"
#include "framework/TInputLine.h"
#include "framework/TLabel.h"
#include "framework/TRadioButtons.h"

#include <algorithm>
#include <memory>

using namespace cp437::literals;

namespace {

constexpr int kWidth = 56, kHeight = 13;

// On an 80 by 23 desktop the box is 56 by 13 at (12, 5); a smaller desktop shrinks it to fit.
TRect centred(TPoint desktop) {
    const int w = std::min(kWidth, desktop.x), h = std::min(kHeight, desktop.y);
    TRect r(0, 0, w, h);
    r.Move((desktop.x - w) / 2, (desktop.y - h) / 2);
    return r;
}

} // namespace

TSearchDialog::TSearchDialog(TPoint desktopSize, bool lessonInFront) : TDialog(centred(desktopSize), "Buscar"_cp) {
    const int w = size.x;
    // Short of rows, the blank rows between the groups go first.
    const bool roomy = size.y >= kHeight;
    const int labelY = roomy ? 2 : 1;
    const int scopeY = labelY + (roomy ? 3 : 2);
    const int exactY = scopeY + (roomy ? 3 : 2);
    // At height 13 the groups start at rows 2, 5, 8 and 10, at height 10 at rows 1, 3, 5 and 7.
    // The max keeps the buttons below the check box.
    const int buttonsY = std::max(size.y - 3, exactY + 1);

    auto line = std::make_unique<TInputLine>(TRect(3, labelY + 1, std::max(w - 6, 5), labelY + 2), kMaxPhrase);
    const int lineEnd = line->origin.x + line->size.x;
    // The label needs the line's address, so it is made before the line is moved away.
    Insert(std::make_unique<TLabel>(TRect(2, labelY, w - 2, labelY + 1), "~T~exto a buscar:"_cp, line.get()));
    phrase = Insert(std::move(line));
    Insert(std::make_unique<THistory>(TRect(lineEnd, labelY + 1, lineEnd + 3, labelY + 2), phrase, kHistoryId));
    scope = Insert(std::make_unique<TRadioButtons>(
        TRect(3, scopeY, w - 3, scopeY + 2),
        std::vector<std::string>{std::string("en todo el ~c~urso"_cp), std::string("en esta ~l~ección"_cp)}));
    exact = Insert(std::make_unique<TCheckBoxes>(
        TRect(3, exactY, w - 3, exactY + 1), std::vector<std::string>{std::string("~d~istinguir mayúsculas y acentos"_cp)}));
    // Two buttons of 12 and a gap of 2 make 26 columns; a width of 56 starts them at 15.
    const int bx = std::max((w - 26) / 2, 1);
    Insert(std::make_unique<TButton>(TRect(bx, buttonsY, bx + 12, buttonsY + 2), "~B~uscar"_cp, cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(bx + 14, buttonsY, bx + 26, buttonsY + 2), "Cancelar"_cp, cmCancel, bfNormal));
    if (!lessonInFront) scope->SetButtonState(thisLesson, false);
    // Done after the last insertion, so that typing starts in the phrase.
    phrase->Select();
}
