// Dialogs, buttons and static text on a small root group.
#include "ScriptedRoot.h"

#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TStaticText.h"

#include <gtest/gtest.h>

namespace {

// A 40 x 9 box at (10,5) with a message and a default "~S~eguir" button at (14,6).
struct Box {
    // Owns the dialog until a test hands it to the root with release(); ExecView gets only the
    // bare pointer from get().
    std::unique_ptr<TDialog> dialog;
    // Both pointers aim at views inserted in the dialog, so they stay usable after release() but
    // not once the dialog is destroyed.
    TStaticText* text = nullptr;
    // Stays null when makeBox is called without a button.
    TButton* button = nullptr;
};

Box makeBox(std::uint8_t buttonFlags = bfDefault, bool withButton = true) {
    Box b;
    b.dialog = std::make_unique<TDialog>(TRect(10, 5, 50, 14), "Aviso");
    // The leading 0x03 centres the line and is not drawn.
    b.text = new TStaticText(TRect(3, 2, 38, 6), "\x03Hola");
    b.dialog->Insert(b.text);
    if (withButton) {
        // View coordinates count from the dialog's corner: (14,6) in a dialog at (10,5) is screen
        // cell (24,11), which the clicks and colour checks below rely on.
        b.button = new TButton(TRect(14, 6, 26, 8), "~S~eguir", cmOK, buttonFlags);
        b.dialog->Insert(b.button);
    }
    return b;
}

TEST(Dialog, DefaultsAreMovableClosableAndGray) {
    TDialog d(TRect(0, 0, 40, 9), "T");
    EXPECT_EQ(d.flags, wfMove | wfClose);
    EXPECT_EQ(d.palette, dpGrayDialog);
    EXPECT_EQ(d.number, wnNoNumber);
    EXPECT_EQ(d.growMode, 0);
}

// Each palette shifts the same colours by 32 entries: static text is 37 in gray, 69 in blue and
// 101 in cyan. The root leaves entry numbers as they are, so the test can compare them directly.
TEST(Dialog, PaletteSelectorPicksTheApplicationEntries) {
    struct Case {
        int palette;
        std::uint8_t staticText, button, shadow;
    };
    const Case cases[] = {
        {dpGrayDialog, 37, 41, 46},
        {dpBlueDialog, 69, 73, 78},
        {dpCyanDialog, 101, 105, 110},
    };
    for (const Case& c : cases) {
        ScriptedRoot root;
        Box b = makeBox(bfNormal);
        b.dialog->palette = c.palette;
        // Colours are mapped up through the owners, so the dialog has to be in the root before
        // GetColor is asked.
        root.Insert(b.dialog.release());
        EXPECT_EQ(b.text->GetColor(1), c.staticText);
        EXPECT_EQ(b.button->GetColor(1), c.button);
        EXPECT_EQ(b.button->GetColor(8), c.shadow);
    }
}

// ExecView returns only when the dialog closes, so each case queues its input first. The clicks
// are in screen cells: (30,11) is on the button's face, (13,5) on the dialog's top row, and (20,8)
// on the static text, which must neither close the dialog nor keep Enter from the button.
TEST(Dialog, EndsWithTheCommandOfHowItWasClosed) {
    struct Case {
        const char* how;
        std::function<void(ScriptedRoot&)> input;
        std::uint16_t result;
    };
    const Case cases[] = {
        {"Enter", [](ScriptedRoot& r) { r.key(kbEnter); }, cmOK},
        {"Esc", [](ScriptedRoot& r) { r.key(kbEsc); }, cmCancel},
        {"hot letter", [](ScriptedRoot& r) { r.key(charKey('s')); }, cmOK},
        {"Alt+hot letter", [](ScriptedRoot& r) { r.key(kbAltS); }, cmOK},
        {"click", [](ScriptedRoot& r) { r.click({30, 11}); }, cmOK},
        {"close icon", [](ScriptedRoot& r) { r.click({13, 5}); }, cmCancel},
        {"cmYes", [](ScriptedRoot& r) { r.command(cmYes); }, cmYes},
        {"cmNo", [](ScriptedRoot& r) { r.command(cmNo); }, cmNo},
        {"other letter, then Esc", [](ScriptedRoot& r) { r.key(charKey('x')); r.key(kbEsc); }, cmCancel},
        {"click beside the button, then Enter",
         [](ScriptedRoot& r) { r.click({20, 8}); r.key(kbEnter); }, cmOK},
    };
    for (const Case& c : cases) {
        ScriptedRoot root;
        Box b = makeBox();
        c.input(root);
        EXPECT_EQ(root.ExecView(b.dialog.get()), c.result) << c.how;
        EXPECT_EQ(root.dryReads, 0) << c.how;
        // ExecView takes the dialog out of the root again, which leaves the unique_ptr free to
        // delete it.
        EXPECT_EQ(b.dialog->owner, nullptr) << c.how;
    }
}

TEST(Dialog, WithoutAButtonEnterDoesNothing) {
    ScriptedRoot root;
    Box b = makeBox(bfNormal, false);
    root.key(kbEnter);
    root.key(kbEnter);
    // The step is queued behind both Enter keys, so it finds the dialog still inserted only if
    // neither of them closed it.
    root.then([&] { EXPECT_EQ(b.dialog->owner, &root); });
    root.key(kbEsc);
    EXPECT_EQ(root.ExecView(b.dialog.get()), cmCancel);
}

// Two normal buttons, the focus moved back once as a message box does.
TEST(Dialog, EnterPressesTheFocusedButton) {
    struct Case {
        std::vector<TKeyCode> keys;
        std::uint16_t result;
    };
    const Case cases[] = {
        {{kbEnter}, cmYes},
        {{kbSpace}, cmYes},
        {{kbTab, kbEnter}, cmNo},
        {{kbTab, kbSpace}, cmNo},
        {{charKey('n')}, cmNo},
    };
    for (const Case& c : cases) {
        ScriptedRoot root;
        auto d = std::make_unique<TDialog>(TRect(20, 7, 60, 16), "Confirmación");
        d->Insert(new TStaticText(TRect(3, 2, 38, 6), "Seguro?"));
        d->Insert(new TButton(TRect(7, 6, 19, 8), "~S~i", cmYes, bfNormal));
        d->Insert(new TButton(TRect(21, 6, 33, 8), "~N~o", cmNo, bfNormal));
        // The last button inserted has the focus, so this moves it to the first. That is why Enter
        // alone gives cmYes and Tab before it gives cmNo.
        d->SelectNext(false);
        for (TKeyCode k : c.keys) root.key(k);
        // Several cases have the same number of keys, so the message adds the first key's code in
        // hex.
        EXPECT_EQ(root.ExecView(d.get()), c.result) << c.keys.size() << " keys, first " << std::hex << c.keys[0];
    }
}

// amDefault tells which button Enter presses at the moment, not which was created with bfDefault:
// a focused normal button takes it over, and gives it back when the focus moves on.
TEST(Dialog, DefaultButtonStandsBackWhileAnotherButtonHasTheFocus) {
    ScriptedRoot root;
    auto d = std::make_unique<TDialog>(TRect(20, 7, 60, 16), "T");
    auto* ok = new TButton(TRect(7, 6, 19, 8), "~O~K", cmOK, bfDefault);
    auto* no = new TButton(TRect(21, 6, 33, 8), "~N~o", cmNo, bfNormal);
    d->Insert(ok);
    d->Insert(no);  // the last one inserted has the focus
    root.then([&] {
        EXPECT_FALSE(ok->amDefault);
        EXPECT_TRUE(no->amDefault);
    });
    root.key(kbTab);
    root.then([&] {
        EXPECT_TRUE(ok->amDefault);
        EXPECT_FALSE(no->amDefault);
    });
    root.key(kbEnter);
    EXPECT_EQ(root.ExecView(d.get()), cmOK);
}

TEST(Dialog, DisabledButtonIsDimmedAndInert) {
    ScriptedRoot root;
    root.DisableCommand(cmYes);
    auto d = std::make_unique<TDialog>(TRect(20, 7, 60, 16), "T");
    auto* yes = new TButton(TRect(7, 6, 19, 8), "~Y~es", cmYes, bfDefault);
    d->Insert(yes);
    root.then([&] {
        EXPECT_TRUE(yes->GetState(sfDisabled));
        // (27,13) is the button's first cell, the dialog's (20,7) plus the button's (7,6).
        EXPECT_EQ(attrAt(root, 27, 13), 44);  // disabled text
        EXPECT_EQ(attrAt(root, 32, 13), 44);  // the hot letter too
    });
    // The click, the letter, Alt with the letter, and Enter would each end the dialog with cmYes
    // if the button reacted. Esc comes last, so cmCancel shows that all four were ignored.
    root.click({30, 13});
    root.key(charKey('y'));
    root.key(kbAltY);
    root.key(kbEnter);
    root.key(kbEsc);
    EXPECT_EQ(root.ExecView(d.get()), cmCancel);
    EXPECT_EQ(root.dryReads, 0);

    // Enabled again, the broadcast brings it back.
    root.EnableCommand(cmYes);
    TEvent e;
    e.what = evBroadcast;
    e.message.command = cmCommandSetChanged;
    // After ExecView the dialog is no longer in the root, so the broadcast is given to it
    // directly.
    d->HandleEvent(e);
    EXPECT_FALSE(yes->GetState(sfDisabled));
}

TEST(Button, FaceTitleAndHalfBlockShadow) {
    ScriptedRoot root;
    Box b = makeBox(bfDefault);
    TButton* button = b.button;
    root.Insert(b.dialog.release());
    // The button sits at (24,11): face 11 columns, then the shadow column.
    EXPECT_EQ(root.text(11, 24, 12), "  Seguir   ▄");
    // The lower shadow starts one column to the right of the face, hence the leading blank.
    EXPECT_EQ(root.text(12, 24, 12), " ▀▀▀▀▀▀▀▀▀▀▀");
    ScreenBuffer s = root.paint();
    EXPECT_EQ(s.at(24, 11).attr, 43);  // focused: the only selectable view
    EXPECT_EQ(s.at(26, 11).attr, 45);  // hot letter
    EXPECT_EQ(s.at(35, 11).attr, 46);  // shadow
    EXPECT_EQ(s.at(24, 12).attr, 46);
    // Focus outranks default and default outranks normal, so taking away one state at a time goes
    // from 43 to 42 to 41.
    button->SetState(sfFocused, false);
    EXPECT_EQ(attrAt(root, 24, 11), 42);  // the default button
    button->amDefault = false;
    EXPECT_EQ(attrAt(root, 24, 11), 41);
}

TEST(Button, PressMovesTheFaceIntoTheShadow) {
    ScriptedRoot root;
    Box b = makeBox(bfDefault);
    TDialog* d = b.dialog.get();
    // With no release queued yet, the button keeps following the mouse, and the steps below look
    // at it in the middle of the press.
    root.mouse(evMouseDown, {30, 11});
    root.then([&] {
        // Pressed, the title stands one column further right and the half blocks are gone; the
        // cells the face has left take the shadow's colour, 46.
        EXPECT_EQ(root.text(11, 24, 12), "   Seguir   ");
        EXPECT_EQ(root.text(12, 24, 12), "            ");
        EXPECT_EQ(attrAt(root, 24, 11), 46);
        EXPECT_EQ(attrAt(root, 25, 12), 46);
    });
    root.mouse(evMouseMove, {30, 9});  // off the face: back up
    root.then([&] { EXPECT_EQ(root.text(11, 24, 12), "  Seguir   ▄"); });
    // A press that counted would end the dialog with cmOK before Esc is read.
    root.mouse(evMouseUp, {30, 9}, 0);  // released off it: not pressed
    root.key(kbEsc);
    EXPECT_EQ(root.ExecView(d), cmCancel);
}

TEST(StaticText, LaysOutRows) {
    struct Case {
        const char* what;
        std::string text;
        int width, rows;
        // The indent of a centred row is half the free width, rounded down: "Hola" gets (10 - 4) /
        // 2 = 3 in width 10 and 2 in width 9.
        std::vector<std::pair<int, std::string>> expected;  // indent, text
    };
    // Where a or b follows 0x03 the literal is split in two, because a hex escape would otherwise
    // take those letters as further digits.
    const Case cases[] = {
        {"fits", "Hola mundo", 20, 3, {{0, "Hola mundo"}}},
        {"wraps at a word", "uno dos tres", 8, 3, {{0, "uno dos"}, {0, "tres"}}},
        {"blank at the width", "abcd efgh", 4, 3, {{0, "abcd"}, {0, "efgh"}}},
        {"word exactly fills", "abc defg", 7, 3, {{0, "abc"}, {0, "defg"}}},
        {"blanks dropped at a break", "uno    dos", 5, 3, {{0, "uno"}, {0, "dos"}}},
        {"long word is split", "abcdefghij", 4, 3, {{0, "abcd"}, {0, "efgh"}, {0, "ij"}}},
        {"leading blanks kept", "   Bien", 10, 2, {{0, "   Bien"}}},
        {"doubled blanks kept", "a.  B", 10, 2, {{0, "a.  B"}}},
        {"carriage return", "uno\rdos", 10, 3, {{0, "uno"}, {0, "dos"}}},
        {"empty lines keep rows", "a\r\rb", 10, 4, {{0, "a"}, {0, ""}, {0, "b"}}},
        {"trailing return adds nothing", "a\r", 10, 3, {{0, "a"}}},
        {"centred", "\x03Hola", 10, 2, {{3, "Hola"}}},
        {"centred odd", "\x03Hola", 9, 2, {{2, "Hola"}}},
        {"centring ends at the return", "\x03" "ab\rcd", 6, 2, {{2, "ab"}, {0, "cd"}}},
        {"centred wrapped rows", "\x03uno dos tres", 8, 3, {{0, "uno dos"}, {2, "tres"}}},
        {"0x03 inside a line is a glyph", "a\x03" "b", 10, 1, {{0, "a\x03" "b"}}},
        {"rows beyond the height are cut", "a\rb\rc", 10, 2, {{0, "a"}, {0, "b"}}},
        {"tilde is text", "~S~i", 10, 1, {{0, "~S~i"}}},
        {"empty", "", 10, 2, {}},
    };
    for (const Case& c : cases) {
        auto rows = TStaticText::Layout(c.text, c.width, c.rows);
        std::vector<std::pair<int, std::string>> got;
        for (auto& r : rows) got.emplace_back(r.x, std::string(r.text));
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(StaticText, DrawsItsRowsInItsColourAndBlanksTheRest) {
    ScriptedRoot root;
    auto* d = new TDialog(TRect(0, 0, 20, 6), "T");
    // The view is 10 wide and 3 high. "uno" is centred at (10 - 3) / 2 = 3, the return ends the
    // centring, and "dos tres cuatro", 15 long, breaks after "tres".
    d->Insert(new TStaticText(TRect(2, 1, 12, 4), "\x03uno\rdos tres cuatro"));
    root.Insert(d);
    EXPECT_EQ(root.text(1, 2, 10), "   uno    ");
    EXPECT_EQ(root.text(2, 2, 10), "dos tres  ");
    EXPECT_EQ(root.text(3, 2, 10), "cuatro    ");
    // Both cells are blanks, one left of the centred word and one in the last corner, so the
    // colour must cover the whole view and not just the letters.
    EXPECT_EQ(attrAt(root, 2, 1), 37);
    EXPECT_EQ(attrAt(root, 11, 3), 37);
}

} // namespace
