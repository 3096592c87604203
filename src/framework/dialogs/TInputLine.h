#pragma once
// A one-row editable text field of at most maxLen characters of code page
// 437. The text scrolls sideways under the cursor; an arrow at either end
// says that there is more. Left/Right, Ctrl+Left/Right (by words),
// Home/End, Backspace, Del, Ctrl+Y (clear) and Ins (insert or overwrite);
// Shift with the moving keys, a drag or a double click select, and what is
// typed or pasted replaces the selection. A paste is text as if typed (line
// ends and tabs as blanks, other control characters dropped), cut at the
// maximum length; a character that code page 437 cannot hold refuses the
// whole paste, and the field stays as it was.
//
// Its data record is a short string: a length byte and maxLen characters.
#include "framework/views/TView.h"

#include <string>
#include <string_view>

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen);

    std::string data;  // code page 437
    int maxLen;
    int curPos = 0;
    int firstPos = 0;  // the first character shown
    int selStart = 0;  // the selection is [selStart, selEnd)
    int selEnd = 0;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Replaces the text (cut at maxLen), cursor at the end, all selected.
    void setText(std::string_view cp437Text);
    void SelectAll(bool enable);
    bool overwriting() const { return GetState(sfCursorIns); }

    // As typed: each character replaces the selection, then goes in at the
    // cursor (or over the character there when overwriting) while there is
    // room. False when nothing changed.
    bool typeText(std::string_view cp437Text);
    // A paste in UTF-8; false when it was refused or nothing fitted.
    bool paste(std::string_view utf8);

private:
    int textWidth() const { return std::max(size.x - 2, 1); }
    void moveCursor(int to, bool extend);
    void deleteSelection();
    bool hasSelection() const { return selStart < selEnd; }
    void adjust();  // keeps the cursor in view, then redraws
    int positionAt(TPoint global) const;
    int wordLeft(int from) const;
    int wordRight(int from) const;

    int anchor_ = 0;  // where a selection by keys or mouse started
};
