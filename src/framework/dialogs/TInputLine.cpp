/*
 * Edits a single line of text with a cursor, a selection and a sideways scroll offset. Keys, mouse
 * and paste change the text through typeText, deleteSelection or direct erasure, and then pass
 * through moveCursor or adjust, which bring cursor, selection and firstPos back into agreement and
 * redraw. The selection is stored as an ordered pair, while anchor_ remembers its fixed end.
 * Positions count characters in data; on screen they are shifted by firstPos and by one column for
 * the left arrow.
 */
#include "framework/dialogs/TInputLine.h"

#include "framework/base/Cp437.h"

#include <algorithm>
#include <cstring>

namespace {

// passive, active, selected text, arrows
constexpr char kInputLinePalette[] = "\x13\x13\x14\x15";
constexpr char kLeftArrow = '\x11';   // ◄
constexpr char kRightArrow = '\x10';  // ►

bool isWordChar(char c) { return c != ' ' && c != '\t'; }

} // namespace

// The upper limit of 255 is what the length byte of the data record can express.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), maxLen(std::clamp(aMaxLen, 1, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
    eventMask |= evPaste | evMouseAuto | evMouseMove;
}

TPalette TInputLine::GetPalette() const { return TPALETTE(kInputLinePalette); }

void TInputLine::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(GetState(sfFocused) ? 2 : 1));
    const auto selected = static_cast<std::uint8_t>(GetColor(3));
    const auto arrow = static_cast<std::uint8_t>(GetColor(4));
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', color, size.x);
    // The first and last columns are kept for the arrows: a field 12 wide shows 10 characters,
    // starting in column 1.
    const int shown = std::min(textWidth(), static_cast<int>(data.size()) - firstPos);
    if (shown > 0) b.MoveStr(1, std::string_view(data).substr(static_cast<std::size_t>(firstPos), static_cast<std::size_t>(shown)), color);
    if (GetState(sfFocused) && hasSelection()) {
        // The selection is cut to the visible part. With firstPos 4, ten characters shown and [2,
        // 8) selected, text cells 0 to 3 are highlighted, which are columns 1 to 4.
        const int l = std::max(selStart - firstPos, 0);
        const int r = std::min(selEnd - firstPos, textWidth());
        for (int x = l; x < r; ++x) b.putAttribute(x + 1, selected);
    }
    if (firstPos > 0) b.MoveChar(0, kLeftArrow, arrow, 1);
    if (static_cast<int>(data.size()) - firstPos > textWidth() && size.x > 1) b.MoveChar(size.x - 1, kRightArrow, arrow, 1);
    WriteLine(0, 0, size.x, size.y, b);
    SetCursor(curPos - firstPos + 1, 0);
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Becoming selected marks the whole text, so that the next typed character replaces it;
    // leaving drops the selection and scrolls back to the start.
    if (aState & sfSelected) SelectAll(enable);
    if (aState & (sfFocused | sfActive)) DrawView();
}

std::size_t TInputLine::DataSize() { return static_cast<std::size_t>(maxLen) + 1; }

// Writes the length and that many bytes; the rest of the record is left as it was. The caller
// provides DataSize() bytes, and data must stay within maxLen for the text to fit.
void TInputLine::GetData(void* rec) {
    auto* bytes = static_cast<unsigned char*>(rec);
    bytes[0] = static_cast<unsigned char>(data.size());
    std::memcpy(bytes + 1, data.data(), data.size());
}

void TInputLine::SetData(const void* rec) {
    const auto* bytes = static_cast<const unsigned char*>(rec);
    setText(std::string_view(reinterpret_cast<const char*>(bytes + 1), bytes[0]));
}

void TInputLine::setText(std::string_view cp437Text) {
    data.assign(cp437Text.substr(0, static_cast<std::size_t>(maxLen)));
    SelectAll(true);
}

// The anchor goes to the start, so a following Shift+Left on "hello" shrinks the selection from
// [0, 5) to [0, 4).
void TInputLine::SelectAll(bool enable) {
    selStart = 0;
    selEnd = enable ? static_cast<int>(data.size()) : 0;
    curPos = selEnd;
    anchor_ = 0;
    firstPos = 0;
    adjust();
}

// With w 10, len 25 and the cursor at 25, firstPos becomes 16: nine characters and the cursor's
// own cell. The second limit cannot hide the cursor, since curPos is at most len. A width of at
// least 1 keeps the clamp's lower bound from passing its upper one.
void TInputLine::adjust() {
    const int w = textWidth();
    const int len = static_cast<int>(data.size());
    curPos = std::clamp(curPos, 0, len);
    // The cursor may stand after the last character, in a cell of its own.
    firstPos = std::clamp(firstPos, std::max(curPos - w + 1, 0), curPos);
    // With room to spare on the right, the text comes back into view.
    firstPos = std::min(firstPos, std::max(len - w + 1, 0));
    DrawView();
}

// Extending without a selection starts one at the old cursor; otherwise the anchor stays and the
// other end moves. From 5, a Shift+Right gives [5, 6). Going back to 5 empties it, and one more
// Shift+Left gives [4, 5).
void TInputLine::moveCursor(int to, bool extend) {
    to = std::clamp(to, 0, static_cast<int>(data.size()));
    if (!extend) anchor_ = to;
    else if (!hasSelection()) anchor_ = curPos;
    curPos = to;
    selStart = std::min(anchor_, curPos);
    selEnd = std::max(anchor_, curPos);
    adjust();
}

// Neither redraws nor scrolls; the callers finish with adjust or moveCursor.
void TInputLine::deleteSelection() {
    if (!hasSelection()) return;
    data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
    curPos = anchor_ = selStart;
    selEnd = selStart;
}

bool TInputLine::typeText(std::string_view text) {
    if (text.empty()) return false;
    const std::string before = data;
    for (char c : text) {
        // A character typed over a selection takes its place.
        const bool replaced = hasSelection();
        // After the first character the selection is empty, so the rest go in normally. In
        // overwrite mode that first one is inserted, not written over the character behind the
        // selection.
        deleteSelection();
        const auto at = static_cast<std::size_t>(curPos);
        if (overwriting() && !replaced && at < data.size()) data[at] = c;
        else if (static_cast<int>(data.size()) < maxLen) data.insert(at, 1, c);
        else break;
        ++curPos;
    }
    anchor_ = selStart = selEnd = curPos;
    adjust();
    // Compares the text, not the cursor: overwriting a letter with itself moves the cursor but
    // returns false.
    return data != before;
}

// Converts into a separate string and hands it to typeText at the end, so a refusal midway leaves
// data alone. With maxLen 10, eight characters and three of them selected, inserting has room for
// 5. Overwriting may replace existing text, so there the bound is maxLen.
bool TInputLine::paste(std::string_view utf8) {
    // Only what can still go in is converted; what lies beyond is cut anyway.
    const int room = overwriting() ? maxLen : maxLen - static_cast<int>(data.size()) + (selEnd - selStart);
    std::string text;
    std::size_t pos = 0;
    while (pos < utf8.size() && static_cast<int>(text.size()) < room) {
        const std::optional<char32_t> ch = cp437::decodeUtf8(utf8, pos);
        if (!ch) return false;
        if (*ch == U'\r' || *ch == U'\n' || *ch == U'\t') {
            // A line end (CR LF, CR or LF) or a tab is one blank.
            if (*ch == U'\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
            text += ' ';
            continue;
        }
        // Comes after the line ends and tabs, which this range would otherwise drop.
        if (*ch < 0x20 || (*ch >= 0x7F && *ch < 0xA0)) continue;  // control characters
        const std::optional<std::uint8_t> byte = cp437::fromUnicode(*ch);
        // The glyphs of control codes would be stored as control bytes.
        if (!byte || *byte < 0x20) return false;
        text += static_cast<char>(*byte);
    }
    return typeText(text);
}

// Skips blanks to the left, then the word before them: in "foo  bar", 7 goes to 5 and 5 goes to 0.
int TInputLine::wordLeft(int from) const {
    int i = from;
    while (i > 0 && !isWordChar(data[static_cast<std::size_t>(i - 1)])) --i;
    while (i > 0 && isWordChar(data[static_cast<std::size_t>(i - 1)])) --i;
    return i;
}

// Skips the rest of the word, then the blanks, and so stops at the next word's start: in "foo
// bar", 1 goes to 5.
int TInputLine::wordRight(int from) const {
    const int len = static_cast<int>(data.size());
    int i = from;
    while (i < len && isWordChar(data[static_cast<std::size_t>(i)])) ++i;
    while (i < len && !isWordChar(data[static_cast<std::size_t>(i)])) ++i;
    return i;
}

// Takes off the arrow column: with firstPos 4, a click in column 3 means position 6. Clicks past
// the text land at its end.
int TInputLine::positionAt(TPoint global) const {
    const TPoint p = MakeLocal(global);
    return std::clamp(firstPos + p.x - 1, 0, static_cast<int>(data.size()));
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Asked after the base class has run, so a selection change made there already counts.
    if (!GetState(sfSelected)) return;
    switch (event.what) {
    case evMouseDown: {
        if (event.mouse.eventFlags & meDoubleClick) {
            SelectAll(true);
            ClearEvent(event);
            break;
        }
        // Sets the anchor that the drag below extends from.
        moveCursor(positionAt(event.mouse.where), false);
        TEvent e = event;
        while (MouseEvent(e, evMouseMove | evMouseAuto)) {
            const TPoint p = MakeLocal(e.mouse.where);
            int to = positionAt(e.mouse.where);
            // Held beyond an edge, the text scrolls a character at a time.
            if (e.what == evMouseAuto) {
                // On the left, firstPos itself is lowered and the cursor follows it; on the right,
                // the cursor advances and adjust scrolls.
                if (p.x < 1 && firstPos > 0) to = --firstPos;
                else if (p.x >= size.x - 1) to = std::min(curPos + 1, static_cast<int>(data.size()));
                else continue;
            }
            moveCursor(to, true);
        }
        ClearEvent(event);
        break;
    }
    case evPaste:
        // The event is cleared even when the paste is refused.
        if (const auto* text = static_cast<const std::string*>(event.message.infoPtr)) paste(*text);
        ClearEvent(event);
        break;
    case evKeyDown: {
        const bool shift = (event.keyDown.shiftState & kbShift) != 0;
        const int len = static_cast<int>(data.size());
        switch (event.keyDown.keyCode) {
        // Without Shift, Left and Right first collapse a selection to its near end instead of
        // moving one character.
        case kbLeft: moveCursor(!shift && hasSelection() ? selStart : curPos - 1, shift); break;
        case kbRight: moveCursor(!shift && hasSelection() ? selEnd : curPos + 1, shift); break;
        case kbCtrlLeft: moveCursor(wordLeft(curPos), shift); break;
        case kbCtrlRight: moveCursor(wordRight(curPos), shift); break;
        case kbHome: moveCursor(0, shift); break;
        case kbEnd: moveCursor(len, shift); break;
        case kbBack:
            if (hasSelection()) deleteSelection();
            else if (curPos > 0) data.erase(static_cast<std::size_t>(--curPos), 1);
            // Besides redrawing, this resets the anchor and clears the selection at the new
            // cursor.
            moveCursor(curPos, false);
            break;
        case kbDel:
            if (hasSelection()) deleteSelection();
            else if (curPos < len) data.erase(static_cast<std::size_t>(curPos), 1);
            moveCursor(curPos, false);
            break;
        case kbCtrlY:
            data.clear();
            moveCursor(0, false);
            break;
        case kbIns:
            SetState(sfCursorIns, !overwriting());
            break;
        default: {
            const std::uint8_t ch = event.keyDown.charCode();
            // Returning here skips ClearEvent, so keys without a printable character stay
            // available to other views.
            if (ch < 0x20 || (event.keyDown.shiftState & (kbCtrlShift | kbAltShift))) return;
            typeText(std::string(1, static_cast<char>(ch)));
            break;
        }
        }
        ClearEvent(event);
        break;
    }
    default:
        break;
    }
}
