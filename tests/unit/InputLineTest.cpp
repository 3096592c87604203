// The input line: editing, the cursor and scrolling, selection by keys and
// mouse, pastes and the characters code page 437 cannot hold.
#include "ScriptedRoot.h"

#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TInputLine.h"

#include <gtest/gtest.h>

namespace {

// Each test scripts keys, mouse events or pastes into a Field and lets its ScriptedRoot play them,
// then compares the line's text, cursor, selection or painted cells with fixed expectations.
// Field's helpers only queue events, so nothing reaches the input line until run(). They return
// the Field itself, which lets a table case chain its whole input in one lambda. The text in the
// line is held as code page 437, one byte a character, so positions are byte offsets. The last
// test works on a bare input line, without root or dialog.
constexpr std::uint8_t kShift = kbLeftShift;

// A field 12 cells wide (10 characters shown) for at most 20 characters,
// alone in a dialog at (10,5); the field's first cell is at (12,7).
struct Field {
    ScriptedRoot root;
    // Raw pointers for reaching the views after they are inserted; Field itself deletes neither.
    TDialog* dialog = nullptr;
    TInputLine* line = nullptr;
    // A paste event carries only a pointer to its text, so the strings must outlive the queue.
    // Each is allocated on its own, so its address holds when a later paste makes the vector grow.
    std::vector<std::unique_ptr<std::string>> pasted;

    explicit Field(int maxLen = 20) {
        dialog = new TDialog(TRect(10, 5, 40, 12), "Campo");
        line = new TInputLine(TRect(2, 2, 14, 3), maxLen);
        dialog->Insert(line);
        root.Insert(dialog);
    }
    // One shift state goes with all the codes of a call, so mixing shifted and plain keys takes
    // several calls in a row.
    Field& keys(std::initializer_list<TKeyCode> codes, std::uint8_t shift = 0) {
        for (TKeyCode k : codes) root.script.emplace_back(TEvent::key(k, shift));
        return *this;
    }
    Field& type(std::string_view text) {
        // The cast keeps bytes past 0x7F positive where char is signed: '\xA4' goes in as 164, not
        // -92.
        for (char c : text) root.key(charKey(static_cast<std::uint8_t>(c)));
        return *this;
    }
    Field& paste(std::string utf8) {
        pasted.push_back(std::make_unique<std::string>(std::move(utf8)));
        TEvent e;
        e.what = evPaste;
        e.message.infoPtr = pasted.back().get();
        root.script.emplace_back(e);
        return *this;
    }
    // Can be called repeatedly on one Field: text, cursor and scroll position carry over, and the
    // next call plays what was queued since.
    Field& run() {
        root.run();
        return *this;
    }
    // The selection runs from selStart up to but not including selEnd; equal ends give an empty
    // string. With "hola", 2 and 4 give "la".
    std::string selection() const {
        return line->data.substr(static_cast<std::size_t>(line->selStart),
                                 static_cast<std::size_t>(line->selEnd - line->selStart));
    }
    // Includes the first and last cell, which hold the scroll arrows or blanks, so ten characters
    // of text lie between them.
    std::string shown() { return root.text(7, 12, 12); }
};

TEST(InputLine, EditingKeys) {
    // The word case traced: from 12, two Ctrl+Left go to 8 and then 4, and X makes "uno Xdos tres"
    // with the cursor at 5. Ctrl+Right goes to 9, the start of "tres", and Y leaves the cursor at
    // 10.
    const struct {
        const char* what;
        std::function<void(Field&)> input;
        const char* data;
        int cursor;
    } cases[] = {
        {"typing", [](Field& f) { f.type("hola"); }, "hola", 4},
        {"insert before the cursor", [](Field& f) { f.type("hola").keys({kbLeft, kbLeft}).type("X"); }, "hoXla", 3},
        {"Home, Del", [](Field& f) { f.type("hola").keys({kbHome, kbDel}); }, "ola", 0},
        {"End, Backspace", [](Field& f) { f.type("hola").keys({kbHome, kbEnd, kbBack}); }, "hol", 3},
        {"Backspace at the start", [](Field& f) { f.type("ab").keys({kbHome, kbBack}); }, "ab", 0},
        {"Del at the end", [](Field& f) { f.type("ab").keys({kbDel}); }, "ab", 2},
        {"Right stops at the end", [](Field& f) { f.type("ab").keys({kbRight, kbRight}); }, "ab", 2},
        {"Ctrl+Y clears", [](Field& f) { f.type("hola").keys({kbCtrlY}); }, "", 0},
        {"Ctrl+Left, Ctrl+Right by words",
         [](Field& f) { f.type("uno dos tres").keys({kbCtrlLeft, kbCtrlLeft}).type("X").keys({kbCtrlRight}).type("Y"); },
         "uno Xdos Ytres", 10},
        {"Ins overwrites", [](Field& f) { f.type("abc").keys({kbHome, kbIns}).type("zy"); }, "zyc", 2},
        {"overwriting past the end appends", [](Field& f) { f.type("ab").keys({kbIns}).type("cd"); }, "abcd", 4},
        {"Ins twice inserts again", [](Field& f) { f.type("abc").keys({kbHome, kbIns, kbIns}).type("z"); }, "zabc", 1},
        {"the maximum length", [](Field& f) { f.type("abcdefghijklmnopqrstuvwxyz"); }, "abcdefghijklmnopqrst", 20},
        {"full: an insert is refused",
         [](Field& f) { f.type("abcdefghijklmnopqrst").keys({kbHome}).type("X"); }, "abcdefghijklmnopqrst", 0},
        {"full: overwriting still works",
         [](Field& f) { f.type("abcdefghijklmnopqrst").keys({kbHome, kbIns}).type("X"); }, "Xbcdefghijklmnopqrst", 1},
        {"code page 437 letters", [](Field& f) { f.type("\xA4\x82"); }, "\xA4\x82", 2},
        {"Enter, Tab, Esc and Alt keys are not text",
         [](Field& f) { f.type("a").keys({kbAltX, kbF3, charKey(0x01)}); }, "a", 1},
    };
    for (const auto& c : cases) {
        // A fresh field for each case, or the text, the cursor and the Ins mode of one would leak
        // into the next.
        Field f;
        c.input(f);
        f.run();
        EXPECT_EQ(f.line->data, c.data) << c.what;
        EXPECT_EQ(f.line->curPos, c.cursor) << c.what;
    }
}

TEST(InputLine, SelectionByShiftArrowsIsReplacedOrDeleted) {
    // In the anchor case the cursor starts at 2, which becomes the anchor. Shift+Right selects 2
    // to 3, the first Shift+Left empties the selection, and the second selects 1 to 2, the "o". In
    // the case of a plain Left the cursor stays at 2, the start of the selection, instead of
    // moving on to 1, so X lands between "ho" and "la".
    const struct {
        const char* what;
        std::function<void(Field&)> input;
        const char* data;
        const char* selected;
    } cases[] = {
        {"Shift+Left twice", [](Field& f) { f.type("hola").keys({kbLeft, kbLeft}, kShift); }, "hola", "la"},
        {"typed over", [](Field& f) { f.type("hola").keys({kbLeft, kbLeft}, kShift).type("X"); }, "hoX", ""},
        {"Shift+Home, Backspace", [](Field& f) { f.type("hola").keys({kbLeft}).keys({kbHome}, kShift).keys({kbBack}); }, "a", ""},
        {"Shift+Right then Del", [](Field& f) { f.type("hola").keys({kbHome}).keys({kbRight}, kShift).keys({kbDel}); }, "ola", ""},
        {"Left ends it at its start", [](Field& f) { f.type("hola").keys({kbLeft, kbLeft}, kShift).keys({kbLeft}).type("X"); }, "hoXla", ""},
        {"back across the anchor", [](Field& f) { f.type("hola").keys({kbLeft, kbLeft}).keys({kbRight, kbLeft, kbLeft}, kShift); }, "hola", "o"},
        {"Ctrl+Y clears it too", [](Field& f) { f.type("hola").keys({kbHome}, kShift).keys({kbCtrlY}); }, "", ""},
        {"overwriting replaces it, then overwrites",
         [](Field& f) { f.type("abcd").keys({kbHome, kbIns}).keys({kbRight}, kShift).type("XY"); }, "XYcd", ""},
    };
    for (const auto& c : cases) {
        Field f;
        c.input(f);
        f.run();
        EXPECT_EQ(f.line->data, c.data) << c.what;
        EXPECT_EQ(f.selection(), c.selected) << c.what;
    }
}

TEST(InputLine, ScrollsUnderTheCursorWithArrowsAtTheEnds) {
    Field f;
    // With 15 characters the view starts at 6, the 'g', and the cursor is in cell 1 + 15 - 6 = 10
    // of cells 0 to 11.
    f.type("abcdefghijklmno").run();
    // The cursor after the last character, in the last cell but one.
    EXPECT_EQ(f.shown(), "◄ghijklmno  ");
    // The cell itself holds the code page 437 code of the arrow; shown() gives it as UTF-8.
    EXPECT_EQ(f.root.paint().at(12, 7).ch, 0x11);
    f.keys({kbHome}).run();
    EXPECT_EQ(f.shown(), " abcdefghij►");
    EXPECT_EQ(f.line->cursor.x, 1);
    // Eleven steps back from 15 give 4. The check on cursor.x ties it to firstPos, whatever scroll
    // position the line chose.
    f.keys({kbEnd, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft}).run();
    EXPECT_EQ(f.line->curPos, 4);
    EXPECT_EQ(f.line->cursor.x, 1 + 4 - f.line->firstPos);
    // Deleting from the end brings the start back into view.
    f.keys({kbEnd, kbBack, kbBack, kbBack, kbBack, kbBack, kbBack}).run();
    // Six deletions leave 9 characters, which fit. Had the view stayed at 6, only "ghi" would
    // show.
    EXPECT_EQ(f.shown(), " abcdefghi  ");
    EXPECT_EQ(f.line->cursor.x, 10);
}

TEST(InputLine, SelectedTextAndTheFocusedFieldHaveTheirColours) {
    Field f;
    // The text starts at column 13, after the arrow cell, so the selected "la" is in columns 15
    // and 16. Columns 13 and 17 check that the colour stops on both sides.
    f.type("hola").keys({kbLeft, kbLeft}, kShift).run();
    // The application palette entry each came from: gray dialog entries 19 and 20.
    EXPECT_EQ(attrAt(f.root, 13, 7), 32 + 19 - 1);
    EXPECT_EQ(attrAt(f.root, 15, 7), 32 + 20 - 1);
    EXPECT_EQ(attrAt(f.root, 16, 7), 32 + 20 - 1);
    EXPECT_EQ(attrAt(f.root, 17, 7), 32 + 19 - 1);
    EXPECT_TRUE(f.line->GetState(sfCursorVis));
}

TEST(InputLine, PasteIsTextCutAtTheMaximumOrRefusedWhole) {
    const struct {
        const char* what;
        std::function<void(Field&)> input;
        // The expected bytes are code page 437 while the pasted text is UTF-8, so "ñ" is two bytes
        // going in and the single \xA4 here. In the first case "\r\n" becomes one blank, not two.
        const char* data;
    } cases[] = {
        {"line ends and tabs as blanks", [](Field& f) { f.paste("uno\r\ndos\ttres\rcua\nx"); }, "uno dos tres cua x"},
        {"control characters and Esc dropped", [](Field& f) { f.paste("a\x1b[Ab\x03\x7f" "c"); }, "a[Abc"},
        {"converted to code page 437", [](Field& f) { f.paste("ñÑáéü¿"); }, "\xA4\xA5\xA0\x82\x81\xA8"},
        {"cut at the maximum", [](Field& f) { f.paste(std::string(100000, 'x')); }, "xxxxxxxxxxxxxxxxxxxx"},
        {"at the cursor", [](Field& f) { f.type("ab").keys({kbLeft}).paste("XY"); }, "aXYb"},
        {"over the selection", [](Field& f) { f.type("hola").keys({kbLeft, kbLeft}, kShift).paste("ZZ"); }, "hoZZ"},
        {"a euro sign refuses it all", [](Field& f) { f.type("ab").paste("12€34"); }, "ab"},
        {"a control code's glyph too", [](Field& f) { f.type("ab").paste("☺"); }, "ab"},
        {"broken UTF-8 too", [](Field& f) { f.type("ab").paste("x\xc3"); }, "ab"},
        {"beyond the maximum, a bad character is cut, not refused",
         [](Field& f) { f.paste(std::string(30, 'y') + "€"); }, "yyyyyyyyyyyyyyyyyyyy"},
    };
    for (const auto& c : cases) {
        Field f;
        c.input(f);
        f.run();
        EXPECT_EQ(f.line->data, c.data) << c.what;
    }
}

TEST(InputLine, MouseClickDragAndDoubleClick) {
    Field f;
    f.type("hola mun").run();
    // A click on the fourth cell of text puts the cursor before 'a'.
    f.root.click({16, 7});
    f.run();
    EXPECT_EQ(f.line->curPos, 3);
    EXPECT_EQ(f.selection(), "");
    // A drag from 'h' to after "hola" selects it.
    f.root.mouse(evMouseDown, {13, 7});
    f.root.mouse(evMouseMove, {15, 7});
    f.root.mouse(evMouseMove, {17, 7});
    f.root.mouse(evMouseUp, {17, 7});
    f.run();
    EXPECT_EQ(f.selection(), "hola");
    // Built by hand to set meDoubleClick. The double click lands inside "hola" yet selects the
    // whole line, not just that word.
    TEvent dbl;
    dbl.what = evMouseDown;
    dbl.mouse.where = {14, 7};
    dbl.mouse.buttons = mbLeftButton;
    dbl.mouse.eventFlags = meDoubleClick;
    f.root.script.emplace_back(dbl);
    f.root.mouse(evMouseUp, {14, 7});
    f.run();
    EXPECT_EQ(f.selection(), "hola mun");
    // Held beyond the left edge of a scrolled field, the text scrolls back.
    Field g;
    g.type("abcdefghijklmno").run();
    // Without a scrolled view to begin with, the check for 0 below would prove nothing.
    ASSERT_GT(g.line->firstPos, 0);
    g.root.mouse(evMouseDown, {15, 7});
    // Column 11 is one cell left of the field. Twenty repeats are more than the six characters
    // hidden on the left, so this also checks that scrolling stops at 0.
    for (int i = 0; i < 20; ++i) g.root.mouse(evMouseAuto, {11, 7});
    g.root.mouse(evMouseUp, {11, 7});
    g.run();
    EXPECT_EQ(g.line->firstPos, 0);
    EXPECT_EQ(g.line->selStart, 0);
}

TEST(InputLine, DataRecordIsAShortString) {
    TInputLine line(TRect(0, 0, 12, 1), 8);
    // One length byte and 8 characters. A mismatch ends the test here, before SetData and GetData
    // work on the 9-byte arrays below.
    ASSERT_EQ(line.DataSize(), 9u);
    // The five bytes not listed are zero; the length byte 3 decides how much is text.
    const unsigned char in[9] = {3, 'a', 'b', 'c'};
    line.SetData(in);
    EXPECT_EQ(line.data, "abc");
    EXPECT_EQ(line.selEnd, 3);  // all selected: typing replaces it
    unsigned char out[9] = {};
    line.data = "12345678";
    line.GetData(out);
    EXPECT_EQ(out[0], 8);
    // At full length the record has no room for a terminating zero, so the string is built with an
    // explicit length.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 8), "12345678");
    // Longer text is cut at 8 characters, and the blank at the end counts as one of them.
    line.setText("far too long for it");
    EXPECT_EQ(line.data, "far too ");
}

} // namespace
