/*
 * Builds a help page as a dialog and keeps its parts placed as its size changes. The constructor
 * makes the bars first, because the text view is given pointers to them, and then calls layOut,
 * which works out each position from the current size. ChangeBounds runs the same layout again. A
 * page ends with cmHelpBack or cmOK, which tells the caller which way to go.
 */
#include "info/THelpDialog.h"

#include "course/HelpContexts.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/views/TScrollBar.h"
#include "info/THelpText.h"

#include <algorithm>
#include <memory>

using namespace cp437::literals;

namespace {

// The text starts at column 3 and row 2 and keeps a blank row below it; the
// button takes its row and its shadow's.
constexpr int kLeft = 3, kTop = 2, kButtonWidth = 34, kButtonRows = 2;

} // namespace

THelpDialog::THelpDialog(const HelpPage& page, bool hasPrevious, bool continues)
    : TDialog(TRect(0, 0, 60, page.height(continues)), page.title), hasPrevious_(hasPrevious), continues_(continues) {
    options |= ofCentered;
    helpCtx = hcHelpWindow;
    palette = dpCyanDialog;
    down_ = Insert(std::make_unique<TScrollBar>(TRect(size.x - 1, 1, size.x, size.y - 1)));
    across_ = Insert(std::make_unique<TScrollBar>(TRect(2, size.y - 1, size.x - 2, size.y)));
    for (TScrollBar* bar : {down_, across_}) {
        bar->growMode = 0;
        bar->Hide();
    }
    // A one-cell placeholder; layOut gives the real bounds once the button, if the page has one,
    // exists.
    text_ = Insert(std::make_unique<THelpText>(TRect(kLeft, kTop, kLeft + 1, kTop + 1), across_, down_, page.lines));
    if (continues)
        button_ = Insert(std::make_unique<TButton>(TRect(0, 0, kButtonWidth, kButtonRows), "Pulsa Intro para ~S~eguir"_cp,
                                                   cmOK, bfDefault));
    layOut();
}

void THelpDialog::layOut() {
    const int buttonRows = button_ ? kButtonRows : 0;
    const int right = std::max(size.x - kLeft, kLeft + 1);
    // In a 20-row dialog with a button, bottom is 16: text on rows 2 to 15, row 16 blank, button
    // on 17 and 18, frame on 19. The max keeps at least one text row however small the dialog
    // gets.
    const int bottom = std::max(size.y - 2 - buttonRows, kTop + 1);
    text_->growMode = 0;
    text_->ChangeBounds(TRect(kLeft, kTop, right, bottom));
    down_->ChangeBounds(TRect(size.x - 1, 1, size.x, std::max(size.y - 1, 2)));
    across_->ChangeBounds(TRect(2, size.y - 1, std::max(size.x - 2, 3), size.y));
    if (button_) {
        button_->growMode = 0;
        const int w = std::clamp(size.x - 2, 1, kButtonWidth);
        const int x = (size.x - w) / 2;
        button_->ChangeBounds(TRect(x, size.y - 1 - kButtonRows, x + w, size.y - 1));
    }
}

void THelpDialog::ChangeBounds(const TRect& bounds) {
    // The base call must come first, since layOut reads the new size.
    TDialog::ChangeBounds(bounds);
    layOut();
    DrawView();
}

void THelpDialog::HandleEvent(TEvent& event) {
    // Handled before the base class, so the subviews do not see these two keys. Alt+Right ends the
    // box with the same command as the button.
    if (event.what == evKeyDown && (state & sfModal)) {
        if (event.keyDown.keyCode == kbAltLeft && hasPrevious_) {
            EndModal(cmHelpBack);
            ClearEvent(event);
            return;
        }
        if (event.keyDown.keyCode == kbAltRight && continues_) {
            EndModal(cmOK);
            ClearEvent(event);
            return;
        }
    }
    TDialog::HandleEvent(event);
}
