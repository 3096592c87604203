// The four help commands' pages on the running program: placement, rows,
// colours, the status line's help variant, the two-page sequences, the
// low-memory refusal, and ExecuteDialog itself.
#include "CourseHarness.h"
#include "KeyList.h"

#include "course/CommandTable.h"
#include "course/HelpContexts.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TStaticText.h"
#include "info/HelpPages.h"
#include "info/HelpTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <span>

using namespace cp437::literals;

namespace {

struct PageSpec {
    std::string_view title;
    int height;
    std::span<const std::string_view> lines;
    bool continues;  // a first page, with the continue button
};

const PageSpec kGeneral{"Ayuda"_cp, 23, GeneralHelpLines, false};
const PageSpec kAuthor{"Ayuda: El autor"_cp, 23, AuthorHelpLines, false};
const PageSpec kLatest1{"Ayuda: Ultima versión (1/2)"_cp, 21, LatestVersionLines1, true};
const PageSpec kLatest2{"Ayuda: Ultima versión (2/2)"_cp, 23, LatestVersionLines2, false};
const PageSpec kExtended1{"Ayuda: Versión ampliada (1/2)"_cp, 20, ExtendedEditionLines1, true};
const PageSpec kExtended2{"Ayuda:  Versión ampliada (2/2)"_cp, 19, ExtendedEditionLines2, false};

// A blank, "AYUDA", a blank, the vertical line, a blank and the hint (63 cells).
const std::string kHelpStatus = " AYUDA │ Estás en una ventana de ayuda.  Pulsa ESC para volver." + std::string(17, ' ');
const std::string kNormalStatus =
    " Alt+S-Salir  F10-Menu  F1-Ayuda  Mays+F1-El autor  ESC-Cerrar ventana          ";

// The code page 437 bytes of n cells.
std::string bytes(Course& c, int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(c.at(x + i, y).ch);
    return s;
}

TDialog* frontDialog(TProgram& app) { return dynamic_cast<TDialog*>(app.Desktop->First()); }

// What a page on an 80 x 25 screen must show; called while it runs.
void expectPage(Course& c, const PageSpec& p) {
    SCOPED_TRACE(cp437::toUtf8(p.title));
    TDialog* d = frontDialog(c.app);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(c.app.context().topView, d);
    EXPECT_EQ(d->size, (TPoint{60, p.height}));
    EXPECT_EQ(d->origin, (TPoint{10, (23 - p.height) / 2}));
    EXPECT_EQ(d->helpCtx, hcHelpWindow);
    EXPECT_EQ(d->palette, dpCyanDialog);
    EXPECT_EQ(d->flags, wfMove | wfClose);
    const int top = 1 + (23 - p.height) / 2;  // screen row of the frame's top
    // The title, centred in the active frame with its close icon.
    const int len = static_cast<int>(p.title.size());
    EXPECT_EQ(bytes(c, 10 + (60 - len) / 2 - 1, top, len + 2), " " + std::string(p.title) + " ");
    EXPECT_EQ(c.text(top, 10, 5), "╔═[■]");
    EXPECT_EQ(c.attr(10, top), c.entry(97));
    // Line i at dialog row i + 1, columns 3 to 56, blank ones included.
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        std::string want(p.lines[i]);
        want.resize(54, ' ');
        const int y = top + static_cast<int>(i) + 2;
        EXPECT_EQ(bytes(c, 13, y, 54), want) << "line " << i + 1;
        EXPECT_EQ(bytes(c, 11, y, 2), "  ");
        EXPECT_EQ(bytes(c, 67, y, 2), "  ");
        EXPECT_EQ(c.attr(13, y), c.entry(101));
    }
    const int after = top + static_cast<int>(p.lines.size()) + 2;
    EXPECT_EQ(bytes(c, 11, after, 58), std::string(58, ' '));  // one blank row below the last line
    if (p.continues) {
        // The button's face one row lower, columns 13 to 46, and its shadow.
        const int y = top + p.height - 3;
        EXPECT_EQ(bytes(c, 23, y, 33), "     Pulsa Intro para Seguir     ");
        EXPECT_EQ(c.attr(23, y), c.entry(107));  // focused
        EXPECT_EQ(c.at(56, y).ch, 0xDC);         // shadow ▄
        EXPECT_EQ(c.attr(56, y), c.entry(110));
        EXPECT_EQ(c.at(40, y + 1).ch, 0xDF);     // shadow ▀
    } else {
        for (int y = after; y < top + p.height - 1; ++y) EXPECT_EQ(bytes(c, 11, y, 58), std::string(58, ' ')) << y;
    }
    EXPECT_EQ(c.text(top + p.height - 1, 10, 1), "╚");
    // The status line's help variant and its hint.
    EXPECT_EQ(c.row(24), kHelpStatus);
}

} // namespace

TEST(HelpPages, SinglePagesShowTheirRowsAndTheHelpStatusLine) {
    struct Case {
        TKeyCode key;
        const PageSpec* page;
    };
    for (const Case& k : {Case{kbF1, &kGeneral}, Case{kbShiftF1, &kAuthor}}) {
        Course c;
        c.key(k.key);
        c.then([&] {
            expectPage(c, *k.page);
            c.key(kbEnter);  // no button: nothing happens
        });
        c.then([&] {
            expectPage(c, *k.page);
            c.key(kbEsc);
        });
        c.run();
        EXPECT_FALSE(c.stepsLeft());
        EXPECT_EQ(c.app.Desktop->First(), c.welcome());
        EXPECT_EQ(c.row(24), kNormalStatus);
        EXPECT_EQ(c.row(12).find("Ayuda"), std::string::npos);
    }
}

TEST(HelpPages, TwoPageSequencesContinueOnTheButtonAndStopOnEsc) {
    struct Case {
        std::uint16_t command;
        const PageSpec* first;
        const PageSpec* second;
    };
    for (const Case& k : {Case{cmHelpLatestVersion, &kLatest1, &kLatest2},
                          Case{cmHelpExtendedEdition, &kExtended1, &kExtended2}}) {
        {
            Course c;
            c.then([&] {
                expectPage(c, *k.first);
                c.key(kbEnter);
            });
            c.then([&] {
                expectPage(c, *k.second);
                c.key(kbEnter);  // a second page has no button
            });
            c.then([&] {
                expectPage(c, *k.second);
                c.key(kbEsc);
            });
            c.command(k.command);
            EXPECT_FALSE(c.stepsLeft());
            EXPECT_EQ(c.app.Desktop->First(), c.welcome());
        }
        {
            // Esc on the first page: the second is never built (it would wait here).
            Course c;
            c.then([&] { c.key(kbEsc); });
            c.command(k.command);
            EXPECT_EQ(c.app.Desktop->First(), c.welcome());
            EXPECT_EQ(c.row(24), kNormalStatus);
        }
    }
}

TEST(HelpPages, TheContinueButtonTakesItsHotLetterAndClicks) {
    struct Case {
        const char* how;
        std::function<void(Course&)> press;
    };
    const Case cases[] = {
        {"S", [](Course& c) { c.key(charKey('s')); }},
        {"Alt+S", [](Course& c) { c.key(kbAltS); }},
        {"click", [](Course& c) { c.click({30, 20}); }},
    };
    for (const Case& k : cases) {
        Course c;
        c.then([&] { k.press(c); });
        c.then([&] {
            expectPage(c, kLatest2);
            c.key(kbEsc);
        });
        c.command(cmHelpLatestVersion);
        EXPECT_FALSE(c.stepsLeft()) << k.how;
    }
    // The close icon ends a first page as Esc does.
    Course c;
    c.then([&] { c.click({13, 2}); });
    c.command(cmHelpExtendedEdition);
    EXPECT_EQ(c.app.Desktop->First(), c.welcome());
}

TEST(HelpPages, KeysOfTheProgramDoNothingWhileAPageRuns) {
    Course c;
    c.command(cmLesson212);
    c.key(kbF1);
    c.then([&] {
        const std::string page = c.screen();
        // Quit (status keys and menu item), the menu, the window keys, another page.
        c.keys({kbAltX, kbAltS, kbF10, kbAltC, kbF1, kbShiftF1, kbCtrlF1, kbAltZ, kbF5, kbCtrlF5, kbDown});
        c.then([&c, page] {
            EXPECT_EQ(c.screen(), page);
            c.key(kbEsc);
        });
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    EXPECT_EQ(c.app.endState, 0);
    EXPECT_EQ(c.platform().shellRuns, 0);
    EXPECT_EQ(c.lessons().size(), 1u);
    EXPECT_EQ(Course::viewerOf(c.front())->delta.y, 0);
    EXPECT_EQ(c.app.Desktop->First(), c.front());
}

TEST(HelpPages, ABlankLineKeepsItsRowAndMarksShowAsTheyAre) {
    Course c;
    c.then([&] {
        // Line 17 of the general help holds character 0x13, drawn as its glyph.
        const int y = 1 + 17 + 1;
        const std::string_view line = GeneralHelpLines[16];
        const auto at = line.find('\x13');
        ASSERT_NE(at, std::string_view::npos);
        EXPECT_EQ(c.at(13 + static_cast<int>(at), y).ch, 0x13);
        EXPECT_NE(c.row(y).find("símbolo ‼ a su"), std::string::npos) << c.row(y);
        EXPECT_TRUE(GeneralHelpLines[4].empty());
        EXPECT_EQ(bytes(c, 13, 1 + 5 + 1, 54), std::string(54, ' '));
        c.key(kbEsc);
    });
    c.command(cmHelpGeneral);
    // A "~" is a tilde in a static text.
    c.then([&] { c.key(kbEnter); });
    c.then([&] {
        std::string screen = c.screen();
        EXPECT_NE(screen.find("de Pascal (~) no aparece"), std::string::npos);
        c.key(kbEsc);
    });
    c.command(cmHelpLatestVersion);
    EXPECT_FALSE(c.stepsLeft());
}

TEST(HelpPages, OpeningAPageAgainShowsTheSameContent) {
    Course c;
    std::string first;
    c.then([&] {
        first = c.screen();
        c.key(kbEsc);
    });
    c.command(cmHelpAuthor);
    c.then([&] {
        EXPECT_EQ(c.screen(), first);
        c.key(kbEsc);
    });
    c.command(cmHelpAuthor);
    EXPECT_FALSE(c.stepsLeft());
}

TEST(HelpPages, EveryLineFitsItsView) {
    for (auto lines : {std::span<const std::string_view>(GeneralHelpLines), std::span<const std::string_view>(AuthorHelpLines),
                       std::span<const std::string_view>(LatestVersionLines1),
                       std::span<const std::string_view>(LatestVersionLines2),
                       std::span<const std::string_view>(ExtendedEditionLines1),
                       std::span<const std::string_view>(ExtendedEditionLines2)})
        for (std::string_view l : lines) {
            EXPECT_LE(l.size(), 54u) << l;
            EXPECT_EQ(l.find('%'), std::string_view::npos) << l;
        }
    EXPECT_EQ(GeneralHelpLines[0], "   Bienvenido a este curso de Pascal.  Espero que re-");
    EXPECT_EQ(GeneralHelpLines[11], "   Por ejemplo, para acceder al tema sobre \"Unidades\"");
    EXPECT_EQ(GeneralHelpLines[16], "aparecerá el símbolo \x13 a su derecha para indicarlo."_cp);
    EXPECT_EQ(GeneralHelpLines[18], "  Eso es todo... o casi.  ;-)");
}

TEST(HelpPages, LowMemoryRefusesAPageWithTheErrorBox) {
    for (std::uint16_t command : {cmHelpGeneral, cmHelpAuthor, cmHelpLatestVersion, cmHelpExtendedEdition}) {
        Course c;
        c.platform().memoryProbe().bytes = TProgram::lowMemoryReserve - 1;
        c.then([&] {
            // "No hay memoria suficiente." in an error box with one "~S~eguir" button.
            TDialog* d = frontDialog(c.app);
            ASSERT_NE(d, nullptr);
            EXPECT_NE(d->helpCtx, hcHelpWindow);
            EXPECT_EQ(d->title, "Error");
            EXPECT_EQ(d->GetBounds(), TRect(20, 7, 60, 16));
            int buttons = 0;
            for (TView* p : d->subviews())
                if (auto* b = dynamic_cast<TButton*>(p)) {
                    ++buttons;
                    EXPECT_EQ(b->title, "~S~eguir");
                    EXPECT_EQ(b->command, cmOK);
                }
            EXPECT_EQ(buttons, 1);
            EXPECT_NE(c.row(10).find("No hay memoria suficiente."), std::string::npos) << c.row(10);
            EXPECT_EQ(c.row(24), kNormalStatus);
            c.key(kbEnter);
        });
        // Nothing follows: no page, and no second page of a sequence.
        c.command(command);
        EXPECT_FALSE(c.stepsLeft()) << command;
        EXPECT_EQ(c.app.Desktop->First(), c.welcome()) << command;
    }
}

TEST(HelpPages, AHangUpInsideAPageLeavesNothingBehind) {
    Course c;
    c.then([&] { c.platform().pushHangup(); });
    EXPECT_THROW(c.command(cmHelpLatestVersion), TerminalHangup);
    EXPECT_EQ(c.app.Desktop->First(), c.welcome());
    EXPECT_EQ(c.app.context().topView, nullptr);
}

namespace {

// A view with a data record of one int.
class Field : public TView {
public:
    explicit Field(int v) : TView(TRect(1, 1, 5, 2)), value(v) {}
    int value;
    std::size_t DataSize() override { return sizeof(int); }
    void GetData(void* rec) override { std::memcpy(rec, &value, sizeof value); }
    void SetData(const void* rec) override { std::memcpy(&value, rec, sizeof value); }
};

} // namespace

TEST(ExecuteDialog, LoadsTheRecordAndReadsItBackUnlessCancelled) {
    struct Case {
        TKeyCode key;
        std::uint16_t result;
        int after;
    };
    for (const Case& k : {Case{kbEnter, cmOK, 7}, Case{kbEsc, cmCancel, 42}}) {
        Course c;
        auto* d = new TDialog(TRect(0, 0, 30, 8), "Datos");
        auto* f = new Field(0);
        d->Insert(f);
        d->Insert(new TButton(TRect(5, 4, 15, 6), "~S~i", cmOK, bfDefault));
        int record = 42;
        c.then([&] {
            EXPECT_EQ(f->value, 42);
            f->value = 7;
            c.key(k.key);
        });
        EXPECT_EQ(ExecuteDialog(c.app, d, &record), k.result);
        EXPECT_EQ(record, k.after);
        EXPECT_EQ(c.app.Desktop->First(), c.welcome());
    }
    // Low memory: the dialog is destroyed unseen and the result is cmCancel.
    Course c;
    c.platform().memoryProbe().bytes = 100;
    c.then([&] { c.key(kbEnter); });  // the out-of-memory box
    int record = 42;
    EXPECT_EQ(ExecuteDialog(c.app, new TDialog(TRect(0, 0, 30, 8), "Datos"), &record), cmCancel);
    EXPECT_EQ(record, 42);
    EXPECT_FALSE(c.stepsLeft());
}

// "Ayuda", "Teclas": the key reference, every key of the list on its pages,
// each page leading to the next; the general help page names it.
TEST(HelpPages, TheKeyReferenceListsEveryKey) {
    const std::vector<std::string> keys = listedKeys();
    ASSERT_GT(keys.size(), 40u);
    for (const char* k : {"F6", "Mays+F6", "Alt+0", "Espacio Retroceso", "Ctrl+← Ctrl+→", "Alt+Z"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), k), keys.end()) << k;
    Course c;
    std::string shown;
    int pages = 0;
    std::function<void()> page = [&] {
        TDialog* d = frontDialog(c.app);
        ASSERT_NE(d, nullptr);
        EXPECT_LE(d->size.y, 23);
        ++pages;
        const int top = d->MakeGlobal({0, 0}).y;
        for (int y = top; y < top + d->size.y; ++y) shown += c.row(y) + "\n";
        const bool last = c.row(top + d->size.y - 3).find("Seguir") == std::string::npos;
        c.key(last ? kbEsc : kbEnter);
        if (!last) c.then(page);
    };
    c.then(page);
    c.keys({kbAltY, charKey('t')});
    c.run();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(c.app.Desktop->First(), c.welcome());
    for (const std::string& k : keys) EXPECT_NE(shown.find("║  " + k), std::string::npos) << k;
    // Named on the general help page.
    bool named = false;
    for (std::string_view line : GeneralHelpLines)
        if (line.find("Teclas") != std::string_view::npos) named = true;
    EXPECT_TRUE(named);
}
