#include "framework/dialogs/TCluster.h"

#include "framework/views/TGroup.h"
#include "framework/menus/TMenuItem.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// normal, focused item, hot letter, hot letter of the focused item, disabled
constexpr char kClusterPalette[] = "\x10\x11\x12\x12\x1F";
constexpr int kIconWidth = 5;  // " [X] "

} // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings) : TView(bounds), strings(std::move(aStrings)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
}

TPalette TCluster::GetPalette() const { return TPALETTE(kClusterPalette); }

void TCluster::GetData(void* rec) { std::memcpy(rec, &value, sizeof value); }

void TCluster::SetData(const void* rec) {
    std::memcpy(&value, rec, sizeof value);
    DrawView();
}

void TCluster::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfFocused | sfDisabled)) DrawView();
}

void TCluster::SetButtonState(int item, bool enable) {
    if (item < 0 || item >= 32) return;
    if (enable) enableMask |= 1u << item;
    else enableMask &= ~(1u << item);
    if (!ButtonState(sel)) moveSel(sel + 1);
    DrawView();
}

int TCluster::columnWidth(int column) const {
    const int rows = std::max(size.y, 1);
    int w = 0;
    for (int i = column * rows; i < std::min((column + 1) * rows, static_cast<int>(strings.size())); ++i)
        w = std::max(w, CStrLen(strings[static_cast<std::size_t>(i)]));
    return w + kIconWidth + 1;
}

int TCluster::columnX(int column) const {
    int x = 0;
    for (int c = 0; c < column; ++c) x += columnWidth(c);
    return x;
}

void TCluster::Draw() { drawBox(icon(), markChar()); }

void TCluster::drawBox(std::string_view iconText, char marker) {
    const bool disabled = GetState(sfDisabled);
    const std::uint16_t normal = disabled ? GetColor(0x0505) : GetColor(0x0301);
    const std::uint16_t focused = disabled ? GetColor(0x0505) : GetColor(0x0402);
    const int rows = std::max(size.y, 1);
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal), size.x);
        for (int column = 0;; ++column) {
            const int item = column * rows + y;
            if (item >= static_cast<int>(strings.size())) break;
            const int x = columnX(column);
            if (x >= size.x) break;
            const std::uint16_t color = !ButtonState(item)                       ? GetColor(0x0505)
                                        : item == sel && GetState(sfFocused) ? focused
                                                                             : normal;
            b.MoveChar(x, ' ', static_cast<std::uint8_t>(color), columnWidth(column));
            b.MoveStr(x, iconText, static_cast<std::uint8_t>(color));
            if (Mark(item)) b.putChar(x + 2, marker);
            b.MoveCStr(x + kIconWidth, strings[static_cast<std::size_t>(item)], color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    SetCursor(columnX(sel / rows) + 2, sel % rows);
}

int TCluster::findSel(TPoint p) const {
    if (p.y < 0 || p.y >= size.y || p.x < 0) return -1;
    const int rows = std::max(size.y, 1);
    for (int column = 0; column * rows < static_cast<int>(strings.size()); ++column) {
        const int x = columnX(column);
        if (p.x >= x && p.x < x + columnWidth(column)) {
            const int item = column * rows + p.y;
            return item < static_cast<int>(strings.size()) ? item : -1;
        }
    }
    return -1;
}

void TCluster::moveSel(int to) {
    const int n = static_cast<int>(strings.size());
    if (n == 0) return;
    // Past the disabled items, in the direction of the move.
    const int step = to < sel ? -1 : 1;
    for (int k = 0; k < n; ++k, to += step) {
        const int item = (to % n + n) % n;
        if (!ButtonState(item)) continue;
        sel = item;
        MovedTo(sel);
        break;
    }
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (GetState(sfDisabled)) return;
    const int rows = std::max(size.y, 1);
    switch (event.what) {
    case evMouseDown: {
        const int item = findSel(MakeLocal(event.mouse.where));
        if (item < 0) {
            ClearEvent(event);
            break;
        }
        TEvent e = event;
        while (MouseEvent(e, evMouseMove)) {
        }
        // Pressed where it was let go, if that is on the same item.
        if (findSel(MakeLocal(e.mouse.where)) == item && ButtonState(item)) {
            sel = item;
            Press(item);
            DrawView();
        }
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        if (GetState(sfFocused)) {
            switch (event.keyDown.keyCode) {
            case kbUp: moveSel(sel - 1); ClearEvent(event); return;
            case kbDown: moveSel(sel + 1); ClearEvent(event); return;
            case kbLeft: moveSel(sel - rows); ClearEvent(event); return;
            case kbRight: moveSel(sel + rows); ClearEvent(event); return;
            case kbSpace:
                if (ButtonState(sel)) Press(sel);
                DrawView();
                ClearEvent(event);
                return;
            default: break;
            }
        }
        const auto ch = event.keyDown.charCode();
        const bool plainLetter = GetState(sfFocused) || (owner && owner->phase == TGroup::Phase::postProcess);
        for (int i = 0; i < static_cast<int>(strings.size()); ++i) {
            const char hot = HotLetterOf(strings[static_cast<std::size_t>(i)]);
            if (!hot || !ButtonState(i)) continue;
            const bool letter = ch != 0 && ch < 0x80 && std::toupper(ch) == static_cast<unsigned char>(hot);
            if (event.keyDown.keyCode == GetAltCode(hot) || (plainLetter && letter)) {
                if (!GetState(sfFocused)) Focus();
                sel = i;
                Press(i);
                DrawView();
                ClearEvent(event);
                return;
            }
        }
        break;
    }
    default:
        break;
    }
}
