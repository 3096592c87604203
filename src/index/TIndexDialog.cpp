/*
 * Lets the reader type part of a term and pick from the list of those that match. HandleEvent lets
 * the base dialog act first, then compares the input line with typed_ and calls narrow if they
 * differ. The list reads rows_ by reference and Chosen indexes it by the focused row, so whoever
 * refills rows_ must also give the list its new range.
 */
#include "index/TIndexDialog.h"

#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TLabel.h"
#include "framework/views/TScrollBar.h"

#include <algorithm>

using namespace cp437::literals;

namespace {

constexpr int kWidth = 72, kHeight = 20;

} // namespace

// The list's rows are made as they come into view.
class TIndexDialog::List : public TListViewer {
public:
    // Keeps a reference to the dialog's vector, so refilling it changes the rows without building
    // a new list.
    List(const TRect& bounds, TScrollBar* bar, const std::vector<const CourseIndex::Entry*>& rows)
        : TListViewer(bounds, 1, nullptr, bar), rows_(rows) {}
    std::string GetText(int item, int maxLen) override {
        // A row outside the vector gives an empty text instead of reading past its end.
        if (item < 0 || item >= static_cast<int>(rows_.size())) return {};
        return CourseIndex::describe(*rows_[static_cast<std::size_t>(item)], maxLen);
    }

private:
    const std::vector<const CourseIndex::Entry*>& rows_;
};

// The size is cut to the desktop's: 60 columns give a dialog 60 wide, not 72.
TIndexDialog::TIndexDialog(TPoint desktopSize, std::vector<std::uint16_t> courseOrder)
    : TDialog(TRect::centredIn(desktopSize, std::min(kWidth, desktopSize.x), std::min(kHeight, desktopSize.y)),
              "Indice de términos"_cp),
      index_(std::move(courseOrder)) {
    // Built anywhere, then placed by layOut().
    const TRect nowhere(1, 1, 2, 2);
    // The label needs the line's address, so the line is made first, though it is inserted after
    // the label. The bar likewise comes before the list that uses it.
    auto line = std::make_unique<TInputLine>(nowhere, 40);
    label_ = Insert(std::make_unique<TLabel>(nowhere, "~T~érmino:"_cp, line.get()));
    input = Insert(std::move(line));
    bar_ = Insert(std::make_unique<TScrollBar>(TRect(1, 1, 2, 4)));
    list = Insert(std::make_unique<List>(TRect(1, 1, 2, 4), bar_, rows_));
    go_ = Insert(std::make_unique<TButton>(nowhere, "~I~r"_cp, cmOK, bfDefault));
    cancel_ = Insert(std::make_unique<TButton>(nowhere, "Cancelar"_cp, cmCancel, bfNormal));
    layOut();
    rows_ = index_.matching("");
    list->SetRange(static_cast<int>(rows_.size()));
    input->Select();
}

const CourseIndex::Entry* TIndexDialog::Chosen() const {
    if (list->focused < 0 || list->focused >= static_cast<int>(rows_.size())) return nullptr;
    return rows_[static_cast<std::size_t>(list->focused)];
}

void TIndexDialog::narrow() {
    // Recorded first, so that HandleEvent sees no difference until the text changes again.
    typed_ = input->data;
    rows_ = index_.matching(typed_);
    list->SetRange(static_cast<int>(rows_.size()));
    // The old row number would now point at an unrelated term, so the focus returns to the first.
    list->FocusItemNum(0);
    list->DrawView();
}

void TIndexDialog::HandleEvent(TEvent& event) {
    // From the line, the keys that move through a list move through this one.
    if (event.what == evKeyDown && input->GetState(sfFocused)) {
        switch (event.keyDown.keyCode) {
        case kbUp:
        case kbDown:
        case kbPgUp:
        case kbPgDn:
            // Sent straight to the list while the focus stays in the line, so typing can go on;
            // these keys leave the text alone, so narrowing is skipped.
            list->HandleEvent(event);
            return;
        default:
            break;
        }
    }
    TDialog::HandleEvent(event);
    // infoPtr limits this to the dialog's own list.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
        EndModal(cmOK);
        ClearEvent(event);
    }
    // Comparing the text after each event, rather than watching for keys, catches any way of
    // changing it.
    if (input->data != typed_) narrow();
}

void TIndexDialog::ChangeBounds(const TRect& bounds) {
    // The base call sets the new size, which layOut then reads.
    TDialog::ChangeBounds(bounds);
    layOut();
}

// From the size alone, so that a dialog open while the screen changes size
// comes back as it was.
void TIndexDialog::layOut() {
    const int w = size.x, h = size.y;
    // The lower limits keep the list at least one row high and the buttons off column 0. At 72 by
    // 20 the list takes rows 4 to 15 and bx is 23: two buttons of 12 and a gap of 2 make the 26.
    const int listTop = 4, listBottom = std::max(h - 4, listTop + 1);
    const int bx = std::max((w - 26) / 2, 1);
    const std::pair<TView*, TRect> places[] = {
        {label_, TRect(2, 1, w - 2, 2)},
        {input, TRect(3, 2, std::max(w - 3, 4), 3)},
        {bar_, TRect(w - 3, listTop, w - 2, listBottom)},
        {list, TRect(2, listTop, std::max(w - 3, 3), listBottom)},
        {go_, TRect(bx, h - 3, bx + 12, h - 1)},
        {cancel_, TRect(bx + 14, h - 3, bx + 26, h - 1)},
    };
    for (auto [view, r] : places)
        if (!(r == view->GetBounds())) view->ChangeBounds(r);
}
