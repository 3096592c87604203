// The program's message boxes on the running program: titles, buttons and
// their places, the focus, how a box ends, and the message view.
#include "CourseHarness.h"

#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TStaticText.h"
#include "info/MessageBox.h"

#include <gtest/gtest.h>

using namespace cp437::literals;

namespace {

// Gives null when the view in front is not a TDialog, so tests check the result before they use
// it.
TDialog* frontDialog(TProgram& app) { return dynamic_cast<TDialog*>(app.Desktop->First()); }

// Walks the subviews and puts each button found at the front of the vector, which turns their
// order round: the leftmost button ends up at index 0. The dialog must not be null.
std::vector<TButton*> buttonsOf(TDialog* d) {
    std::vector<TButton*> v;
    for (TView* p : d->subviews())
        if (auto* b = dynamic_cast<TButton*>(p)) v.insert(v.begin(), b);  // left to right
    return v;
}

// On an 80 x 25 screen the 40 x 9 box lands at desktop (20,7), screen row 8.
constexpr int kBoxX = 20, kBoxY = 8;

// Reads n cells of row y as raw code page 437 bytes, one per column, so that expected texts can
// hold shadow characters such as \xDC and their length is a width on the screen.
std::string bytes(Course& c, int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(c.at(x + i, y).ch);
    return s;
}

} // namespace

TEST(MessageBox, TitlesFollowTheTwoLowBits) {
    // The accented titles go through _cp because size() is used below as a width in columns:
    // "Información" is 11 bytes in code page 437 but 12 in UTF-8.
    const std::string_view titles[] = {"Aviso", "Error", "Información"_cp, "Confirmación"_cp};
    for (std::uint16_t t = 0; t < 4; ++t) {
        Course c;
        // The step is queued before MessageBox is called, as that call returns only when the box
        // has ended; the step runs while the box is up, and its Esc is what lets the call return.
        c.then([&] {
            TDialog* d = frontDialog(c.app);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->title, titles[t]);
            EXPECT_EQ(d->GetBounds(), TRect(20, 7, 60, 16));
            EXPECT_EQ(d->palette, dpGrayDialog);
            EXPECT_EQ(d->helpCtx, hcNoContext);
            const int len = static_cast<int>(titles[t].size());
            // The title stands centred in the top frame with a blank on each side. For "Aviso",
            // (40 - 5) / 2 - 1 = 16, so 7 cells are read from column 16 of the box.
            EXPECT_EQ(bytes(c, kBoxX + (40 - len) / 2 - 1, kBoxY, len + 2), " " + std::string(titles[t]) + " ");
            EXPECT_EQ(c.attr(kBoxX, kBoxY), c.entry(33));       // active frame
            EXPECT_EQ(c.attr(kBoxX + 5, kBoxY + 3), c.entry(37));  // static text
            c.key(kbEsc);
        });
        EXPECT_EQ(MessageBox(c.app, "Hola", nullptr, static_cast<std::uint16_t>(t | mfOKButton)), cmCancel);
        // Without this check a step that never ran would take its expectations with it unnoticed.
        EXPECT_FALSE(c.stepsLeft());
    }
}

TEST(MessageBox, ButtonsSitInTableOrderCentredOnTheButtonRow) {
    struct Case {
        std::uint16_t options;
        std::vector<std::string> labels;
        std::vector<int> xs;
    };
    // Buttons are 12 columns wide with 2 between them, so n of them take 14n - 2 columns and start
    // at (40 - (14n - 2)) / 2: 14 for one, 7 for two, 0 for three, which fill the whole width.
    // Their order is Yes, No, OK, Cancel.
    const Case cases[] = {
        {mfOKButton, {"~S~eguir"}, {14}},
        {mfYesButton | mfNoButton, {"~S~i", "~N~o"}, {7, 21}},
        {mfYesButton | mfNoButton | mfOKButton, {"~S~i", "~N~o", "~S~eguir"}, {0, 14, 28}},
        {mfOKButton | mfCancelButton, {"~S~eguir", "~C~ancelar"}, {7, 21}},
    };
    for (const Case& k : cases) {
        Course c;
        c.then([&] {
            TDialog* d = frontDialog(c.app);
            ASSERT_NE(d, nullptr);
            std::vector<TButton*> bs = buttonsOf(d);
            ASSERT_EQ(bs.size(), k.labels.size());
            for (std::size_t i = 0; i < bs.size(); ++i) {
                EXPECT_EQ(bs[i]->title, k.labels[i]);
                EXPECT_EQ(bs[i]->GetBounds(), TRect(k.xs[i], 6, k.xs[i] + 12, 8)) << k.labels[i];
                EXPECT_EQ(bs[i]->flags, bfNormal);
            }
            // The focus is on the first, leftmost button.
            EXPECT_EQ(d->current, bs.front());
            EXPECT_TRUE(bs.front()->GetState(sfFocused));
            c.key(kbEsc);
        });
        MessageBox(c.app, "Hola", nullptr, k.options);
        EXPECT_FALSE(c.stepsLeft());
    }
}

TEST(MessageBox, OneSeguirButtonAtColumns14To25OfRow6) {
    // The box type changes the title but not the button. The cast is there because | gives an int,
    // and a braced list in a range-for needs a single element type.
    for (std::uint16_t options : {static_cast<std::uint16_t>(mfError | mfOKButton), mfOKButton}) {
        Course c;
        c.then([&] {
            const int y = kBoxY + 6;
            // The face from column 14 to 24 with its title centred, the shadow in column 25.
            EXPECT_EQ(bytes(c, kBoxX + 13, y, 14), "   Seguir   \xDC ");
            // The lower shadow is shifted one column to the right of the face: column 14 is blank
            // and the 11 half blocks fill columns 15 to 25.
            EXPECT_EQ(bytes(c, kBoxX + 14, y + 1, 12), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
            EXPECT_EQ(c.attr(kBoxX + 15, y), c.entry(43));  // focused button
            EXPECT_EQ(c.attr(kBoxX + 16, y), c.entry(45));  // its hot letter
            EXPECT_EQ(c.attr(kBoxX + 25, y), c.entry(46));  // shadow
            c.key(kbEnter);
        });
        EXPECT_EQ(MessageBox(c.app, "No hay memoria suficiente."_cp, nullptr, options), cmOK);
        // The same Course shows three boxes in turn, each with its step queued just before the
        // call: Enter and the hot letter, here in lower case, press the button, and Esc cancels.
        c.then([&] { c.key(kbEsc); });
        EXPECT_EQ(MessageBox(c.app, "No hay memoria suficiente."_cp, nullptr, options), cmCancel);
        c.then([&] { c.key(charKey('s')); });
        EXPECT_EQ(MessageBox(c.app, "No hay memoria suficiente."_cp, nullptr, options), cmOK);
        EXPECT_FALSE(c.stepsLeft());
    }
}

TEST(MessageBox, YesAndNoStartOnYes) {
    struct Case {
        TKeyCode key;
        std::uint16_t result;
    };
    // The 0 given for Tab is not compared with anything: Tab alone does not end the box, and the
    // result expected in that case is cmNo, chosen at the call.
    for (const Case& k : {Case{kbEnter, cmYes}, Case{charKey('n'), cmNo}, Case{kbAltN, cmNo}, Case{kbTab, 0},
                          Case{kbEsc, cmCancel}}) {
        Course c;
        c.then([&] {
            // The 26 cells run from column 7 to 32: an 11-column face and its shadow, two blanks,
            // then the second face from column 21 and its shadow.
            EXPECT_EQ(bytes(c, kBoxX + 7, kBoxY + 6, 26), "    Si     \xDC  " "    No     \xDC");
            EXPECT_EQ(c.attr(kBoxX + 8, kBoxY + 6), c.entry(43));  // Si has the focus
            EXPECT_EQ(c.attr(kBoxX + 22, kBoxY + 6), c.entry(41));
            c.key(k.key);
            // Queued from inside the running step, so that the colours are looked at only after
            // Tab has been handled; this is the step that then ends the box.
            if (k.key == kbTab) c.then([&] {
                // Tab moves the focus to "No", and Enter presses it.
                EXPECT_EQ(c.attr(kBoxX + 22, kBoxY + 6), c.entry(43));
                c.key(kbEnter);
            });
        });
        EXPECT_EQ(MessageBox(c.app, "¿Seguro?"_cp, nullptr, mfConfirmation | mfYesButton | mfNoButton),
                  k.key == kbTab ? cmNo : k.result);
        EXPECT_FALSE(c.stepsLeft());
    }
}

TEST(MessageBox, WithoutButtonsOnlyEscOrTheCloseIconEndIt) {
    struct Case {
        const char* how;
        std::function<void(Course&)> end;
    };
    const Case cases[] = {
        {"Esc", [](Course& c) { c.key(kbEsc); }},
        {"close icon", [](Course& c) { c.click({kBoxX + 3, kBoxY}); }},
    };
    for (const Case& k : cases) {
        Course c;
        c.then([&] {
            // Checks first that the options gave no button at all, so that nothing below can be
            // put down to one.
            EXPECT_TRUE(buttonsOf(frontDialog(c.app)).empty());
            // Enter, letters and a click inside do nothing.
            c.keys({kbEnter, charKey('s'), kbAltS, kbTab});
            c.click({kBoxX + 20, kBoxY + 6});
        });
        // A second step, so that the keys and the click of the first have been handled by the time
        // the box is looked for; only then is the ending under test sent.
        c.then([&] {
            EXPECT_NE(frontDialog(c.app), nullptr);
            k.end(c);
        });
        EXPECT_EQ(MessageBox(c.app, "Sin botones", nullptr, mfInformation), cmCancel) << k.how;
        EXPECT_FALSE(c.stepsLeft());
        // Once the box is gone, the welcome window is in front again.
        EXPECT_EQ(c.app.Desktop->First(), c.welcome());
    }
}

TEST(MessageBox, OtherOptionBitsChangeNothing) {
    Course c;
    std::string plain, noisy;
    c.then([&] {
        // The whole screen is kept before Enter ends the box, so the later comparison covers
        // title, buttons, text and colours at once.
        plain = c.screen();
        c.key(kbEnter);
    });
    EXPECT_EQ(MessageBox(c.app, "Hola", nullptr, mfOKButton), cmOK);
    c.then([&] {
        noisy = c.screen();
        c.key(kbEnter);
    });
    // 0xF4FC has its two low bits clear, so the title is that of the plain call, and the many
    // other bits set must add neither a button nor any other change.
    EXPECT_EQ(MessageBox(c.app, "Hola", nullptr, 0xF4FC), cmOK);
    EXPECT_EQ(noisy, plain);
}

TEST(MessageBox, TheMessageIsCentredByItsMarkAndCutAtTheLastRow) {
    Course c;
    c.then([&] {
        // Four rows of 35 columns from (3,2) of the box.
        EXPECT_EQ(bytes(c, kBoxX + 3, kBoxY + 2, 35), std::string(15, ' ') + "Hola" + std::string(16, ' '));
        EXPECT_EQ(bytes(c, kBoxX + 3, kBoxY + 3, 35), "dos" + std::string(32, ' '));
        EXPECT_EQ(bytes(c, kBoxX + 3, kBoxY + 5, 35), "cuatro" + std::string(29, ' '));
        // The text has rows 2 to 5 of the box; the fifth line would fall on row 6, where the
        // button is.
        EXPECT_EQ(c.screen().find("cinco"), std::string::npos);
        c.key(kbEsc);
    });
    MessageBox(c.app, "\x03Hola\rdos\rtres\rcuatro\rcinco", nullptr, mfOKButton);
    // The message is a format text.
    c.then([&] {
        EXPECT_EQ(bytes(c, kBoxX + 3, kBoxY + 2, 12), "Quedan 12 K.");
        c.key(kbEsc);
    });
    const std::vector<FormatArg> args = {12L};
    // MessageBox takes a pointer to the span, so the span is a named variable that outlives the
    // call, as does the vector it looks into.
    const std::span<const FormatArg> params(args);
    MessageBox(c.app, "Quedan %d K.", &params, mfOKButton);
    EXPECT_FALSE(c.stepsLeft());
}

TEST(MessageBox, CentredOnTheDesktopOrPlacedWhereAsked) {
    Course c({80, 50});
    c.then([&] {
        // The desktop is two rows shorter than the screen: (48 - 9) / 2 = 19 from the top and (80
        // - 40) / 2 = 20 from the left.
        EXPECT_EQ(frontDialog(c.app)->GetBounds(), TRect(20, 19, 60, 28));
        c.key(kbEsc);
    });
    MessageBox(c.app, "Hola", nullptr, mfOKButton);
    c.then([&] {
        TDialog* d = frontDialog(c.app);
        EXPECT_EQ(d->GetBounds(), TRect(2, 3, 32, 10));
        // The message view and the button follow the box's size.
        for (TView* p : d->subviews())
            if (auto* t = dynamic_cast<TStaticText*>(p)) {
                // In this 30 x 7 box the text ends 2 columns from the right and 3 rows from the
                // bottom, at (28,4), the same margins as in the 40 x 9 box.
                EXPECT_EQ(t->GetBounds(), TRect(3, 2, 28, 4));
            }
        // Centred again by the box's own width, (30 - 12) / 2 = 9, and starting 3 rows above its
        // bottom.
        EXPECT_EQ(buttonsOf(d).front()->GetBounds(), TRect(9, 4, 21, 6));
        c.key(kbEsc);
    });
    MessageBoxRect(c.app, TRect(2, 3, 32, 10), "Hola", nullptr, mfOKButton);
    EXPECT_FALSE(c.stepsLeft());
}

// As the screen changes under it, the box stays in the middle of the desktop.
TEST(MessageBox, StaysCentredAsTheScreenChanges) {
    Course c;
    // Each resize is pushed in one step and looked at in the next, when the program has acted on
    // it. At 60 x 15 the box goes to ((60 - 40) / 2, (13 - 9) / 2) = (10,2).
    c.then([&] { c.platform().pushResize({60, 15}); });
    c.then([&] {
        EXPECT_EQ(frontDialog(c.app)->GetBounds(), TRect(10, 2, 50, 11));
        c.platform().pushResize({80, 25});
    });
    c.then([&] {
        EXPECT_EQ(frontDialog(c.app)->GetBounds(), TRect(20, 7, 60, 16));
        c.key(kbEsc);
    });
    MessageBox(c.app, "Hola", nullptr, mfOKButton);
    EXPECT_FALSE(c.stepsLeft());
}

// The out-of-memory report of the application uses them.
TEST(MessageBox, OutOfMemoryShowsTheErrorBoxAndIgnoresTheResult) {
    Course c;
    c.then([&] {
        TDialog* d = frontDialog(c.app);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title, "Error");
        EXPECT_EQ(buttonsOf(d).size(), 1u);
        EXPECT_NE(c.row(kBoxY + 2).find("No hay memoria suficiente."), std::string::npos);
        c.key(kbEsc);
    });
    // Called directly, with no result to compare: the step shows that the box came up, and the
    // check after it that the desktop is as before.
    c.app.OutOfMemory();
    EXPECT_FALSE(c.stepsLeft());
    EXPECT_EQ(c.app.Desktop->First(), c.welcome());
}
