/*
 * Shows a scrolling list in one or more columns and keeps focused, topItem and the scroll bars in
 * step; the texts come from GetText, which a derived class overrides. Keys, wheel and the vertical
 * bar go through FocusItemNum, which clamps the index, and on to FocusItem, which scrolls, updates
 * the bar and redraws. Choosing an item is separate from focusing it: SelectItem tells the owner
 * by a broadcast. SetRange has to be called when the number of items changes.
 */
#include "framework/dialogs/TListViewer.h"

#include "framework/views/TGroup.h"
#include "framework/views/TScrollBar.h"

namespace {

constexpr char kDivider = '\xB3';  // │
// active, inactive, focused, selected, divider
constexpr char kListPalette[] = "\x1A\x1A\x1B\x1C\x1D";

} // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max(aNumCols, 1)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    updateScrollBars();
}

TPalette TListViewer::GetPalette() const { return TPALETTE(kListPalette); }

std::string TListViewer::GetText(int, int) { return {}; }

// Columns are filled from top to bottom. With 20 by 5 cells, two columns and topItem 0, a column
// is 11 wide, so point (12,3) falls in column 1 and gives item 8. The width must match the one in
// Draw, or clicks would hit other items than those shown.
int TListViewer::itemAt(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    const int colWidth = size.x / numCols + 1;
    const int col = std::min(p.x / colWidth, numCols - 1);
    const int item = topItem + col * size.y + p.y;
    return item < range ? item : -1;
}

void TListViewer::updateScrollBars() {
    // The page step keeps one item of the last screen in view.
    const int page = numCols == 1 ? std::max(size.y - 1, 1) : pageSize();
    // The bar's value is the focused item's index, not topItem, so its maximum is range - 1.
    if (vScrollBar) vScrollBar->SetParams(focused, 0, std::max(range - 1, 0), page, 1);
    if (hScrollBar) hScrollBar->SetStep(std::max(size.x / numCols, 1), 1);
}

// Shrinking from 10 items to 4 with item 7 focused moves the focus to 3; an empty list keeps 0.
// The bar gets its new limits before FocusItem compares its value.
void TListViewer::SetRange(int aRange) {
    range = std::max(aRange, 0);
    if (focused >= range) focused = std::max(range - 1, 0);
    if (topItem >= range) topItem = std::max(range - pageSize(), 0);
    updateScrollBars();
    FocusItem(focused);
    DrawView();
}

// Does not check item against range; that is left to the callers. Scrolling moves just far enough:
// in one column of 5 rows, going from top 0 to item 7 makes topItem 3. With several columns
// topItem moves by whole columns: 5 rows, two columns and item 13 give 13 - 3 - 5 = 5.
void TListViewer::FocusItem(int item) {
    focused = item;
    const int rows = std::max(size.y, 1);
    if (item < topItem) {
        topItem = numCols == 1 ? item : item - item % rows;
    } else if (item >= topItem + pageSize()) {
        topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
    }
    topItem = std::max(topItem, 0);
    // The bar's own broadcast of the new value comes back here and finds
    // the item already focused.
    if (vScrollBar && vScrollBar->value != item) vScrollBar->SetValue(item);
    DrawView();
}

// The clamp lets callers pass a plain sum such as focused + page without checking the ends.
void TListViewer::FocusItemNum(int item) {
    if (range <= 0) return;
    FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SelectItem(int item) {
    if (!owner || item < 0 || item >= range) return;
    // The list passes itself along so that the owner can tell which one sent it. The owner handles
    // the broadcast directly, before SelectItem returns.
    TEvent e = TEvent::broadcast(cmListItemSelected, this);
    owner->HandleEvent(e);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    updateScrollBars();
    // A smaller size may have pushed the focused item out of view; focusing it again scrolls it
    // back.
    if (range > 0) FocusItem(focused);
}

void TListViewer::Draw() {
    const bool active = GetState(sfSelected) && GetState(sfActive);
    const auto normal = static_cast<std::uint8_t>(GetColor(active ? 1 : 2));
    const auto focusedColor = static_cast<std::uint8_t>(GetColor(3));
    const auto selectedColor = static_cast<std::uint8_t>(GetColor(4));
    const auto divider = static_cast<std::uint8_t>(GetColor(5));
    const int colWidth = size.x / numCols + 1;
    const int indent = hScrollBar ? std::max(hScrollBar->value, 0) : 0;
    TDrawBuffer b(std::max(size.x, 1));
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < numCols; ++j) {
            const int item = topItem + j * size.y + i;
            const int at = j * colWidth;
            std::uint8_t color = normal;
            if (item < range) {
                // An inactive list does not use the focus colour; its focused item is coloured
                // like the others, by IsSelected.
                if (active && item == focused) color = focusedColor;
                else if (IsSelected(item)) color = selectedColor;
            }
            b.MoveChar(at, ' ', color, colWidth);
            if (item < range) {
                // Asks for indent extra characters, because that many are cut from the front when
                // scrolled sideways.
                const std::string text = GetText(item, colWidth + indent);
                // Also keeps substr from starting past the end of a short text, which would throw.
                if (indent < static_cast<int>(text.size()))
                    b.MoveStr(at + 1, std::string_view(text).substr(static_cast<std::size_t>(indent),
                                                                    static_cast<std::size_t>(std::max(colWidth - 2, 0))),
                              0);
            }
            // Takes the last cell of the column, which the text leaves free by being at most
            // colWidth - 2 long from the second cell.
            if (j < numCols - 1) b.MoveChar(at + colWidth - 1, kDivider, divider, 1);
        }
        WriteLine(0, i, size.x, 1, b);
    }
}

void TListViewer::trackMouse(TEvent& event) {
    // Read before the loop, since MouseEvent replaces the event's contents.
    const bool twice = (event.mouse.eventFlags & meDoubleClick) != 0;
    // The first round handles the press itself. Later rounds follow the pointer: above or below
    // the list the focus moves by one item, and beside a list of several columns by size.y items,
    // a whole column.
    do {
        TPoint p = MakeLocal(event.mouse.where);
        int item = itemAt(p);
        if (item >= 0) {
            FocusItem(item);
        } else if (event.what == evMouseAuto || event.what == evMouseMove) {
            // Beyond the list: scroll towards the pointer, one item a tick.
            if (p.y < 0 || (numCols > 1 && p.x < 0)) FocusItemNum(focused - (p.y < 0 ? 1 : size.y));
            else if (p.y >= size.y || (numCols > 1 && p.x >= size.x)) FocusItemNum(focused + (p.y >= size.y ? 1 : size.y));
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // Chosen after tracking has ended, so it applies to the item focused last.
    if (twice && range > 0) SelectItem(focused);
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        if (range > 0) trackMouse(event);
        ClearEvent(event);
        break;
    case evMouseWheel:
        // Three items for each wheel unit, its sign giving the direction.
        FocusItemNum(focused + event.mouse.wheel * 3);
        ClearEvent(event);
        break;
    case evKeyDown: {
        if (event.keyDown.keyCode == kbSpace) {
            if (range > 0) SelectItem(focused);
            ClearEvent(event);
            return;
        }
        const int rows = std::max(size.y, 1);
        // The same step as the vertical bar's page in updateScrollBars.
        const int page = numCols == 1 ? std::max(rows - 1, 1) : pageSize();
        int item = focused;
        switch (event.keyDown.keyCode) {
        case kbUp: --item; break;
        case kbDown: ++item; break;
        case kbLeft:
            // With one column, Left and Right have no meaning here and stay uncleared for other
            // views.
            if (numCols == 1) return;
            item -= rows;
            break;
        case kbRight:
            if (numCols == 1) return;
            item += rows;
            break;
        case kbPgUp: item -= page; break;
        case kbPgDn: item += page; break;
        case kbHome:
        case kbCtrlPgUp: item = 0; break;
        case kbEnd:
        case kbCtrlPgDn: item = range - 1; break;
        default: return;
        }
        FocusItemNum(item);
        ClearEvent(event);
        break;
    }
    case evBroadcast:
        // A list that cannot be selected takes no notice of its bars.
        if (!(options & ofSelectable)) break;
        if (event.message.command == cmScrollBarClicked &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            Focus();
        } else if (event.message.command == cmScrollBarChanged) {
            // The comparison ends the round trip: FocusItem sets the bar, whose broadcast returns
            // here with the value already focused. A horizontal change just needs a redraw, as
            // Draw reads that bar's value.
            if (event.message.infoPtr == vScrollBar && vScrollBar->value != focused) FocusItemNum(vScrollBar->value);
            else if (event.message.infoPtr == hScrollBar) DrawView();
        }
        break;
    default:
        break;
    }
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
    // The base class goes first, so that the GetState calls below see the new flags.
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        // The bars show while the list's window is the active one.
        const bool show = GetState(sfActive) && GetState(sfVisible);
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (!bar) continue;
            if (show) bar->Show();
            else bar->Hide();
        }
        DrawView();
    }
}
