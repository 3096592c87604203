// TIVEL as a whole on the headless screen: the start screen, the menus and
// status keys, lesson windows on the desktop, the window commands, the shell,
// quitting, the credits and the palettes.
#include "CourseHarness.h"

#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "framework/base/Cp437Literal.h"
#include "framework/menus/TMenuBar.h"
#include "framework/dialogs/TStaticText.h"
#include "framework/menus/TStatusLine.h"
#include "gadgets/TDateView.h"
#include "gadgets/TFreeMemView.h"
#include "gadgets/TTimeView.h"
#include "info/ExitBanner.h"
#include "info/HelpPage.h"
#include "info/WelcomeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>

using namespace cp437::literals;

namespace {

const char* const kStartScreen[25] = {
    "  Curso  Básico  Ampliaciones  Ventanas  Ayuda    20-12-96  00:00  Libre: 64 M  ",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│                                                                              │",
    "│              TIVEL V2.15. Curso de Pascal, por Pepe Ficticio.                │",
    "│                                                                              │",
    "│                      Versión 2.15, de fecha 20-12-96.                        │",
    "│                                                                              │",
    "│           Este curso es de libre distribución: puedes copiarlo y             │",
    "│         repartirlo, siempre que no cobres por él ni lo modifiques.           │",
    "│                                                                              │",
    "│           El autor no se hace responsable de los daños que pueda             │",
    "│             causar el uso de este curso ni de los programas que              │",
    "│            contiene. Usalo bajo tu propia responsabilidad; se ha             │",
    "│                revisado con cuidado, pero nadie es perfecto.                 │",
    "│                                                                              │",
    "│            Para cualquier duda, sugerencia o comentario, coge tu             │",
    "│          módem (preferible) o un sobre y sellos (incluye entonces            │",
    "│             otro sobre con sello para la respuesta) y escribe a              │",
    "│                                                                              │",
    "│                Pepe Ficticio              FicNet 99:999/99.9                 │",
    "│                C/ Inventada, 12 B             00000 Ningunia                 │",
    "│                        Email: pepe@tivel.example.org                         │",
    "│                                                                              │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
    " Alt+S-Salir  F10-Menu  F1-Ayuda  Mays+F1-El autor  ESC-Cerrar ventana          ",
};

std::string startScreen() {
    std::string s;
    for (const char* r : kStartScreen) s += std::string(r) + "\n";
    return s;
}

// Two hex digits per cell, as rowAttrs gives them, for n cells of one attribute.
std::string attrs(std::uint8_t a, int n) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", a);
    std::string out;
    for (int i = 0; i < n; ++i) out += buf;
    return out;
}

std::vector<std::string> titles(Course& c) {
    std::vector<std::string> v;
    for (TLessonWindow* w : c.lessons()) v.push_back(w->title);
    return v;
}

} // namespace

TEST(StartScreen, RowByRowAt80x25) {
    Course c;
    EXPECT_EQ(c.screen(), startScreen());
    // Menu titles between blanks from column 1 to 46, clear of the gadgets at 50.
    EXPECT_EQ(c.text(0, 1, 46), " Curso  Básico  Ampliaciones  Ventanas  Ayuda ");
    EXPECT_EQ(c.text(0, 50, 10), "20-12-96  ");
    EXPECT_EQ(c.text(0, 60, 7), "00:00  ");
    EXPECT_EQ(c.text(0, 67, 13), "Libre: 64 M  ");
    EXPECT_EQ(c.app.DateView->GetBounds(), TRect(50, 0, 60, 1));
    EXPECT_EQ(c.app.TimeView->GetBounds(), TRect(60, 0, 67, 1));
    EXPECT_EQ(c.app.FreeMemView->GetBounds(), TRect(67, 0, 80, 1));
    // Front to back: date, time, free memory, menu bar, status line, desktop.
    std::vector<TView*> order = c.app.subviews();
    std::vector<TView*> expected = {c.app.DateView, c.app.TimeView, c.app.FreeMemView, c.app.MenuBar, c.app.StatusLine, c.app.Desktop};
    EXPECT_EQ(order, expected);
    // The welcome window fills the desktop, nothing selected.
    EXPECT_EQ(c.welcome()->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(c.app.Desktop->current, nullptr);
}

TEST(StartScreen, ColoursComeFromTheApplicationPalette) {
    Course c;
    // Menu bar: normal text in entry 2, hot letters in entry 4; the gadgets in entry 2.
    const std::string row0 = c.rowAttrs(0);
    EXPECT_EQ(row0.substr(0, 4), attrs(0x30, 2));
    EXPECT_EQ(row0.substr(2 * 2, 2), "3F");   // C of Curso
    EXPECT_EQ(row0.substr(3 * 2, 8), attrs(0x30, 4));
    EXPECT_EQ(row0.substr(9 * 2, 2), "3F");   // B of Básico
    EXPECT_EQ(row0.substr(42 * 2, 2), "3F");  // y of Ayuda
    EXPECT_EQ(row0.substr(46 * 2), attrs(0x30, 34));
    // Welcome window: inactive frame (entry 8) and interior text (entry 13).
    for (int y = 1; y <= 23; ++y) EXPECT_EQ(c.rowAttrs(y), attrs(0x17, 80)) << y;
    // Status line: entry 2, hot parts in entry 4, the disabled close key in entry 3.
    EXPECT_EQ(c.rowAttrs(24), attrs(0x30, 1) + attrs(0x3F, 5) + attrs(0x30, 8) + attrs(0x3F, 3) + attrs(0x30, 7) +
                                  attrs(0x3F, 2) + attrs(0x30, 8) + attrs(0x3F, 7) + attrs(0x30, 10) +
                                  attrs(0x38, 20) + attrs(0x30, 9));
}

// The same screens in the other two palettes: every colour is the table's entry.
TEST(StartScreen, MonochromeAndBlackAndWhiteTakeTheirOwnTables) {
    struct Case {
        PaletteKind kind;
        std::uint8_t menu, hot, disabled, frame, text, desktop;
    };
    const Case cases[] = {
        {PaletteKind::BlackWhite, 0x70, 0x7F, 0x78, 0x07, 0x07, 0x70},
        {PaletteKind::Monochrome, 0x07, 0x0F, 0x07, 0x07, 0x07, 0x70},
    };
    for (const Case& k : cases) {
        // Five rows more, so that the desktop shows below the welcome window.
        Course c({80, 30}, k.kind);
        SCOPED_TRACE(static_cast<int>(k.kind));
        EXPECT_EQ(c.app.AppPalette(), static_cast<int>(k.kind));
        for (int y = 0; y < 24; ++y) EXPECT_EQ(c.row(y), kStartScreen[y]);
        EXPECT_EQ(c.row(29), kStartScreen[24]);
        EXPECT_EQ(c.at(40, 26).ch, 0xB0);
        EXPECT_EQ(c.attr(40, 26), k.desktop);
        EXPECT_EQ(c.attr(0, 0), k.menu);
        EXPECT_EQ(c.attr(2, 0), k.hot);
        EXPECT_EQ(c.attr(55, 0), k.menu);  // the gadgets
        EXPECT_EQ(c.attr(62, 0), k.menu);
        EXPECT_EQ(c.attr(70, 0), k.menu);
        EXPECT_EQ(c.attr(0, 1), k.frame);
        EXPECT_EQ(c.attr(20, 3), k.text);
        EXPECT_EQ(c.attr(60, 29), k.disabled);  // "ESC-Cerrar ventana"
        c.command(cmLesson212);
        EXPECT_EQ(c.attr(0, 3), c.entry(9));  // the active frame, centred on the desktop
    }
    // The monochrome screen has no shadows.
    Course mono({80, 25}, PaletteKind::Monochrome);
    EXPECT_EQ(mono.app.context().shadowSize, (TPoint{0, 0}));
}

TEST(LessonWindows, AltBThenCOpensUnidadesOverTheWholeDesktop) {
    Course c;
    c.keys({kbAltB, charKey('c')});
    c.run();
    ASSERT_EQ(c.lessons().size(), 1u);
    TLessonWindow* w = c.front();
    EXPECT_EQ(w->title, "Unidades");
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(c.app.Desktop->current, w);
    EXPECT_EQ(c.viewerOf(w)->size, (TPoint{78, 21}));
    // The first window opened carries number 1.
    EXPECT_EQ(w->number, 1);
    EXPECT_EQ(c.text(1, 0, 80), "╔═[■]══════════════════════════════ Unidades ════════════════════════════1═[↕]═╗");
    // The bottom frame tells where the text is.
    EXPECT_EQ(c.text(23, 0, 80), "╚" + [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "═";
        return s;
    }() + " línea 1 de 244 ═─┘");
    // The menu closed and the keys went on to the lesson.
    EXPECT_EQ(c.text(0, 1, 46), " Curso  Básico  Ampliaciones  Ventanas  Ayuda ");
}

TEST(LessonWindows, TheSameLessonTwiceOpensTwoWindowsTheSecondInFront) {
    Course c;
    c.command(cmLesson212);
    TLessonWindow* first = c.front();
    c.command(cmLesson212);
    ASSERT_EQ(c.lessons().size(), 2u);
    EXPECT_NE(c.front(), first);
    EXPECT_EQ(c.lessons()[1], first);
    EXPECT_EQ(titles(c), (std::vector<std::string>{"Unidades", "Unidades"}));
    EXPECT_EQ(c.app.Desktop->current, c.front());
    EXPECT_EQ(c.viewerOf(first)->LineCount(), c.viewerOf(c.front())->LineCount());
    // Each holds its own copy of the lines.
    EXPECT_NE(&c.viewerOf(first)->Shown()[1], &c.viewerOf(c.front())->Shown()[1]);
}

TEST(LessonWindows, At80x50TheWindowSitsAtColumn0DesktopRow12) {
    Course c({80, 50});
    EXPECT_EQ(c.app.Desktop->GetBounds(), TRect(0, 1, 80, 49));
    EXPECT_EQ(c.app.StatusLine->GetBounds(), TRect(0, 49, 80, 50));
    EXPECT_EQ(c.app.MenuBar->GetBounds(), TRect(0, 0, 80, 1));
    EXPECT_EQ(c.app.DateView->GetBounds(), TRect(50, 0, 60, 1));
    EXPECT_EQ(c.row(49), kStartScreen[24]);
    c.command(cmLesson212);
    EXPECT_EQ(c.front()->GetBounds(), TRect(0, 12, 80, 35));
    EXPECT_EQ(c.text(13, 0, 4), "╔═[■");
    // The welcome window keeps its 80 by 23 at the top of the desktop.
    EXPECT_EQ(c.welcome()->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(c.at(10, 40).ch, 0xB0);
    EXPECT_EQ(c.attr(10, 40), c.entry(1));
}

TEST(CommandDispatch, UnlistedLessonNumbersChangeNothingAndStayUncleared) {
    Course c;
    for (std::uint16_t cmd : {216, 218, 219, 231, 150, 299}) {
        ASSERT_EQ(findLesson(cmd), nullptr) << cmd;
        TEvent e = TEvent::command(cmd);
        c.app.HandleEvent(e);
        EXPECT_EQ(e.what, evCommand) << cmd;
        EXPECT_EQ(e.message.command, cmd);
    }
    c.run();
    EXPECT_TRUE(c.lessons().empty());
    EXPECT_EQ(c.screen(), startScreen());
}

TEST(CommandDispatch, EveryLessonCommandOpensItsTitleAndIsCleared) {
    Course c;
    for (const LessonEntry& l : lessonTable()) {
        TEvent e = TEvent::command(l.command);
        c.app.HandleEvent(e);
        EXPECT_EQ(e.what, evNothing) << l.command;
        ASSERT_NE(c.front(), nullptr);
        EXPECT_EQ(c.front()->title, l.title) << l.command;
    }
    EXPECT_EQ(c.lessons().size(), lessonTable().size());
}

// No lesson is out of reach: the menu tree issues every lesson command once.
TEST(Menus, TheTreeOffersEveryLessonOnce) {
    std::multiset<std::uint16_t> offered;
    std::function<void(const TMenu*)> walk = [&](const TMenu* m) {
        for (const TMenuItem* p = m->items.get(); p; p = p->next.get()) {
            if (p->subMenu) walk(p->subMenu.get());
            else if (std::ranges::count(kTextCommands, p->command) && helpPagesOf(p->command).empty())
                offered.insert(p->command);
        }
    };
    auto tree = courseMenuTree();
    walk(tree.get());
    std::multiset<std::uint16_t> lessons;
    for (const LessonEntry& l : lessonTable()) lessons.insert(l.command);
    EXPECT_EQ(offered, lessons);
}

TEST(Menus, Lessons228And239OpenFromTheirItems) {
    Course c;
    c.key(kbAltB);
    c.key(charKey('d'));
    c.then([&] {
        // The submenu of "~D~.- Vars. dinámicas", with the new item second.
        std::string screen = c.screen();
        EXPECT_NE(screen.find("│ Introducción"), std::string::npos);
        EXPECT_NE(screen.find("Punteros y memoria"), std::string::npos);
        c.key(charKey('p'));
    });
    c.run();
    ASSERT_NE(c.front(), nullptr);
    EXPECT_EQ(c.front()->title, "Variables dinámicas (2/4)"_cp);

    c.key(kbAltC);
    c.then([&] {
        // The item follows "~4~.- Los esmailis :-)" in the first group.
        int row4 = -1, row5 = -1;
        for (int y = 1; y < 24; ++y) {
            if (c.row(y).find("4.- Los esmailis :-)") != std::string::npos) row4 = y;
            if (c.row(y).find("5.- Fuentes: una idea") != std::string::npos) row5 = y;
        }
        EXPECT_GT(row4, 0);
        EXPECT_EQ(row5, row4 + 1);
        c.key(charKey('5'));
    });
    c.run();
    EXPECT_EQ(c.front()->title, "Fuentes varios: idea");
    EXPECT_EQ(c.lessons().size(), 2u);
}

// Alt and a title's letter opens its menu; F10 starts at the first title.
TEST(Menus, AltLettersAndF10OpenTheMenus) {
    struct Case {
        TKeyCode key;
        int titleColumn;
        const char* firstItem;
    };
    const Case cases[] = {
        {kbAltC, 2, "1.- Idea"},
        {kbAltB, 9, "0.- Introducción"},
        {kbAltA, 17, "1.- Otras órdenes no vistas"},
        {kbAltV, 31, "Tamaño/mover"},
        {kbAltY, 41, "Ayuda general"},
    };
    for (const Case& k : cases) {
        Course c;
        c.key(k.key);
        c.then([&] {
            EXPECT_EQ(c.attr(k.titleColumn - 1, 0), c.entry(5)) << k.firstItem;  // selected title
            EXPECT_NE(c.row(2).find(k.firstItem), std::string::npos) << c.row(2);
            c.keys({kbEsc, kbEsc});
        });
        c.run();
        EXPECT_FALSE(c.stepsLeft());
        EXPECT_EQ(c.screen(), startScreen());
    }
    Course c;
    c.key(kbF10);
    c.then([&] {
        EXPECT_EQ(c.attr(3, 0), c.entry(5));  // "Curso" highlighted, no box yet
        EXPECT_EQ(c.row(2), kStartScreen[2]);
        c.key(kbEsc);
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    EXPECT_EQ(c.screen(), startScreen());
}

TEST(WindowCommands, DisabledAtStartEnabledWithALessonDisabledAfterTheLastCloses) {
    Course c;
    auto windowCommands = [&] {
        return std::vector<bool>{c.app.CommandEnabled(cmClose), c.app.CommandEnabled(cmZoom),
                                 c.app.CommandEnabled(cmResize)};
    };
    const std::vector<bool> none{false, false, false}, all{true, true, true};
    EXPECT_EQ(windowCommands(), none);
    EXPECT_TRUE(c.app.CommandEnabled(cmTile));
    EXPECT_TRUE(c.app.CommandEnabled(cmCascade));
    // Their keys do nothing now.
    c.keys({kbEsc, kbF5, kbCtrlF5, kbRight, kbEnter});
    c.run();
    EXPECT_EQ(c.screen(), startScreen());
    // In the menu the window's own items are dimmed, the others not.
    c.key(kbAltV);
    c.then([&] {
        EXPECT_EQ(c.attr(36, 2), c.entry(6));  // Tamaño/mover, where the box starts
        EXPECT_EQ(c.attr(36, 3), c.entry(3));  // Zoom
        EXPECT_EQ(c.attr(36, 4), c.entry(3));  // Ajustar texto
        EXPECT_EQ(c.attr(36, 6), c.entry(2));  // Mosaico
        EXPECT_EQ(c.attr(36, 7), c.entry(2));  // Cascada
        EXPECT_EQ(c.attr(36, 9), c.entry(3));  // Siguiente
        EXPECT_EQ(c.attr(36, 10), c.entry(3));  // Anterior
        EXPECT_EQ(c.attr(36, 11), c.entry(2));  // Lista...
        EXPECT_EQ(c.attr(36, 13), c.entry(3));  // Cerrar
        EXPECT_NE(c.row(13).find("Cerrar"), std::string::npos);
        c.keys({kbEsc, kbEsc});
    });
    c.run();

    c.command(cmLesson200);
    EXPECT_EQ(windowCommands(), all);
    c.command(cmLesson201);
    c.key(kbEsc);
    c.run();
    EXPECT_EQ(windowCommands(), all);
    EXPECT_EQ(c.front()->title, "Introducción"_cp);
    EXPECT_EQ(c.attr(60, 24), c.entry(2));  // the close key is lit
    c.key(kbEsc);
    c.run();
    EXPECT_TRUE(c.lessons().empty());
    EXPECT_EQ(windowCommands(), none);
    EXPECT_EQ(c.app.Desktop->current, nullptr);
    // The welcome window shows whole again, and the close key is dimmed.
    EXPECT_EQ(c.screen(), startScreen());
}

TEST(WelcomeWindow, ClicksAndWindowCommandsLeaveItAlone) {
    Course c;
    TWindow* w = c.welcome();
    EXPECT_EQ(w->flags, 0);
    EXPECT_EQ(w->options, 0);
    for (TPoint p : {TPoint{40, 10}, TPoint{0, 1}, TPoint{3, 1}, TPoint{76, 1}, TPoint{79, 23}}) c.click(p);
    c.run();
    for (std::uint16_t cmd : {cmClose, cmZoom, cmResize, cmNext}) {
        TEvent e = TEvent::command(cmd, w);
        c.app.Desktop->HandleEvent(e);
        w->HandleEvent(e);
    }
    c.run();
    EXPECT_EQ(c.windows().size(), 1u);
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(c.app.Desktop->current, nullptr);
    EXPECT_EQ(c.screen(), startScreen());
}

// Its texts wrap to the width it has and stay inside its frame; at the old
// size they are as they were, whatever sizes came between.
TEST(WelcomeWindow, TextsWrapToANarrowScreenAndComeBackWhole) {
    Course c;
    c.platform().pushResize({40, 12});
    c.run();
    EXPECT_EQ(c.row(1), "┌──────────────────────────────────────┐");
    EXPECT_EQ(c.row(2), "│  TIVEL V2.15. Curso de Pascal, por   │");
    EXPECT_EQ(c.row(3), "│           Pepe Ficticio.             │");
    EXPECT_EQ(c.row(10), "└──────────────────────────────────────┘");
    for (TPoint size : {TPoint{70, 25}, TPoint{16, 8}, TPoint{120, 50}, TPoint{80, 25}}) {
        c.platform().pushResize(size);
        c.run();
    }
    EXPECT_EQ(c.screen(), startScreen());
    // It fills a larger desktop, the column of texts in the middle of it.
    c.platform().pushResize({100, 40});
    c.run();
    EXPECT_EQ(c.welcome()->GetBounds(), TRect(0, 0, 100, 38));
    EXPECT_EQ(c.row(9), "│" + std::string(98, ' ') + "│");
    EXPECT_EQ(c.text(10, 25, 48), "TIVEL V2.15. Curso de Pascal, por Pepe Ficticio.");
}

TEST(WelcomeWindow, EmptyCreditsLeaveEmptyPiecesAndTheBlockKeepsItsBlanks) {
    Course c;
    Credits credits = UnscrambleCredits();
    credits.Credit2 = "";
    std::unique_ptr<TWindow> w = newWelcomeWindow(credits);
    std::vector<std::string> texts;
    for (TView* p : w->subviews())
        if (auto* t = dynamic_cast<TStaticText*>(p)) texts.insert(texts.begin(), t->text);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "\x03TIVEL V2.15. Curso de Pascal, por ."_cp);
    EXPECT_EQ(texts[5], "\x03" + std::string(14, ' ') + "FicNet 99:999/99.9\r\x03" "C/ Inventada, 12 B" +
                            std::string(13, ' ') + "00000 Ningunia\r\x03" "Email: pepe@tivel.example.org");
}

TEST(TileAndCascade, ThreeLessonsShareTheDesktopAndTheWelcomeWindowStays) {
    Course c;
    for (auto cmd : {cmLesson200, cmLesson201, cmLesson202}) c.command(cmd);
    const std::vector<TLessonWindow*> before = c.lessons();
    // Tile from the menu: "~V~entanas", "~M~osaico".
    c.keys({kbAltV, charKey('m')});
    c.run();
    std::vector<TRect> tiles;
    int area = 0;
    for (TLessonWindow* w : c.lessons()) {
        TRect r = w->GetBounds();
        EXPECT_TRUE(TRect(0, 0, 80, 23).Contains(r.a)) << r.a.x << "," << r.a.y;
        EXPECT_LE(r.b.x, 80);
        EXPECT_LE(r.b.y, 23);
        for (const TRect& t : tiles) {
            TRect i = t;
            i.Intersect(r);
            EXPECT_TRUE(i.Empty());
        }
        tiles.push_back(r);
        area += r.width() * r.height();
    }
    EXPECT_EQ(area, 80 * 23);
    EXPECT_EQ(c.lessons(), before);
    EXPECT_EQ(c.welcome()->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(c.windows().size(), 4u);

    // Cascade: "C~a~scada"; each window one cell right of and below the one behind.
    c.keys({kbAltV, charKey('a')});
    c.run();
    std::vector<TLessonWindow*> ws = c.lessons();
    ASSERT_EQ(ws.size(), 3u);
    EXPECT_EQ(ws[2]->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(ws[1]->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(ws[0]->GetBounds(), TRect(2, 2, 80, 23));
    EXPECT_EQ(ws, before);
    EXPECT_EQ(c.welcome()->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(c.windows().back(), c.welcome());
    EXPECT_EQ(c.text(3, 2, 4), "╔═[■");
    EXPECT_EQ(c.text(2, 1, 2), "┌─");
}

// The five visible status keys and the hidden Alt-X.
TEST(StatusKeys, EachKeyIssuesItsCommand) {
    {
        Course c;
        c.key(kbAltX);
        c.runToEnd();
    }
    {
        Course c;
        c.key(kbAltS);
        c.runToEnd();
    }
    {
        Course c;
        c.key(kbF1);
        c.then([&] {
            EXPECT_NE(c.row(1).find(" Ayuda "), std::string::npos) << c.row(1);
            c.key(kbShiftF1);  // the help variant of the status line has no keys
        });
        c.then([&] {
            EXPECT_NE(c.row(1).find(" Ayuda "), std::string::npos) << c.row(1);
            c.key(kbEsc);
        });
        c.run();
        EXPECT_FALSE(c.stepsLeft());
    }
    {
        Course c;
        c.key(kbShiftF1);
        c.then([&] {
            EXPECT_NE(c.row(1).find(" Ayuda: El autor "), std::string::npos) << c.row(1);
            c.key(kbEsc);
        });
        c.run();
        EXPECT_FALSE(c.stepsLeft());
        EXPECT_EQ(c.screen(), startScreen());
    }
    {
        Course c;
        c.command(cmLesson212);
        c.key(kbEsc);
        c.run();
        EXPECT_TRUE(c.lessons().empty());
    }
}

TEST(StatusKeys, ClicksOnTheKeysIssueTheirCommands) {
    Course c;
    c.command(cmLesson212);
    c.click({60, 24});  // "ESC-Cerrar ventana"
    c.run();
    EXPECT_TRUE(c.lessons().empty());
    c.click({5, 24});  // "Alt+S-Salir"
    c.runToEnd();
}

TEST(MenuHotKeys, CtrlF5MovesAndSizesAndF5Zooms) {
    Course c;
    c.command(cmLesson212);
    TLessonWindow* w = c.front();
    // Ctrl-F5: the window follows the keys until Enter.
    c.key(kbCtrlF5);
    c.key(kbLeft, kbShift);
    c.key(kbUp, kbShift);
    c.key(kbRight);
    c.key(kbDown);
    c.key(kbEnter);
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(1, 1, 80, 23));
    // F5 zooms to the whole desktop and back.
    c.key(kbF5);
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    c.key(kbF5);
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(1, 1, 80, 23));
    // Esc during Ctrl-F5 puts the window back.
    c.key(kbCtrlF5);
    c.key(kbLeft, kbShift);
    c.key(kbEsc);
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(c.lessons().size(), 1u);
}

TEST(MenuHotKeys, CtrlF1AndAltF1OpenTheirPagesAndAltZTheShell) {
    Course c;
    c.key(kbCtrlF1);
    c.then([&] {
        EXPECT_NE(c.row(2).find(" Ayuda: Versión ampliada (1/2) "), std::string::npos) << c.row(2);
        c.keys({kbEsc, kbAltF1});
    });
    c.then([&] {
        EXPECT_NE(c.row(2).find(" Ayuda: Ultima versión (1/2) "), std::string::npos) << c.row(2);
        c.key(kbEsc);
    });
    c.run();
    EXPECT_FALSE(c.stepsLeft());
    EXPECT_EQ(c.platform().shellRuns, 0);
    c.key(kbAltZ);
    c.run();
    EXPECT_EQ(c.platform().shellRuns, 1);
}

TEST(MenuHotKeys, SalirShowsAltSAndQuitsWithAltX) {
    Course c;
    c.key(kbAltC);
    c.then([&] {
        int salir = -1;
        for (int y = 1; y < 24; ++y)
            if (c.row(y).find("│ Salir ") != std::string::npos) salir = y;
        ASSERT_GT(salir, 0);
        EXPECT_NE(c.row(salir).find(" Alt-S "), std::string::npos);
        EXPECT_NE(c.row(salir - 1).find("Shell del DOS"), std::string::npos);
        EXPECT_NE(c.row(salir - 1).find(" Alt-Z "), std::string::npos);
        c.key(charKey('s'));
    });
    c.runToEnd();
}

TEST(ShellEscape, TheMessageGoesOutThenTheScreenComesBackWhole) {
    Course c;
    c.command(cmLesson212);
    c.command(cmLesson200);
    c.keys({kbCtrlF5});
    for (int i = 0; i < 6; ++i) c.key(kbUp, kbShift);
    c.key(kbEnter);
    c.run();
    const std::string before = c.screen();
    const std::vector<TRect> bounds = [&] {
        std::vector<TRect> v;
        for (TWindow* w : c.windows()) v.push_back(w->GetBounds());
        return v;
    }();
    const int flushes = c.platform().flushes;
    // From the menu: "~C~urso", "Shell del ~D~OS".
    c.keys({kbAltC, charKey('d')});
    c.run();
    EXPECT_EQ(c.platform().shellRuns, 1);
    EXPECT_EQ(c.platform().stdoutText, "Teclea EXIT para volver a TIVEL... ");
    EXPECT_GT(c.platform().flushes, flushes);
    EXPECT_EQ(c.screen(), before);
    for (std::size_t i = 0; i < bounds.size(); ++i) EXPECT_EQ(c.windows()[i]->GetBounds(), bounds[i]);
}

// An interpreter that cannot start: a box names it and the reason, nothing
// goes to the normal screen, and the screen is as it was once it closes.
TEST(ShellEscape, AnUnusableInterpreterIsReportedInABox) {
    struct Case {
        ShellOutcome outcome;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{ShellFailure::NoneNamed, "", 0}, {"No hay intérprete de órdenes:", "ni COMSPEC ni SHELL tienen valor."}},
        {{ShellFailure::NotFound, "/no/hay/sh", 0}, {"No se puede abrir el intérprete", "/no/hay/sh", "no se encuentra."}},
        {{ShellFailure::IsDirectory, "/tmp", 0}, {"/tmp", "es un directorio."}},
        {{ShellFailure::NotExecutable, "/etc/passwd", 0}, {"/etc/passwd", "no es ejecutable."}},
        {{ShellFailure::ExecFailed, "/opt/sh", ENOEXEC}, {"/opt/sh", "no es un programa."}},
        // A "%" is shown as it is; control characters and a long path are tamed.
        {{ShellFailure::NotFound, "/a%s%d/\x1b[2Jsh", 0}, {"/a%s%d/?[2Jsh"}},
        {{ShellFailure::NotFound, "/" + std::string(100, 'd') + "/sh", 0}, {"..." + std::string(60, 'd') + "/sh"}},
    };
    for (const Case& k : cases) {
        Course c;
        c.command(cmLesson212);
        const std::string before = c.screen();
        c.platform().shellOutcome = k.outcome;
        c.key(kbAltZ);
        c.then([&] {
            const std::string screen = c.screen();
            for (const std::string& text : k.shown)
                EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
            EXPECT_NE(screen.find(" Error "), std::string::npos);
            c.key(kbEnter);
        });
        c.run();
        EXPECT_EQ(c.platform().shellRuns, k.outcome.failure == ShellFailure::ExecFailed ? 1 : 0);
        if (k.outcome.failure != ShellFailure::ExecFailed) {
            EXPECT_EQ(c.platform().stdoutText, "");
        }
        EXPECT_EQ(c.screen(), before) << k.outcome.program;
    }
}

TEST(Quit, WithThreeWindowsOpenTheFirstQuitEndsTheRun) {
    {
        Course c;
        for (auto cmd : {cmLesson212, cmLesson213, cmLesson234}) c.command(cmd);
        c.key(kbAltX);
        c.runToEnd();
        EXPECT_EQ(c.lessons().size(), 3u);
    }
}

TEST(Quit, TheBannerHasTwoLinesEachFollowedByAnEmptyOne) {
    std::vector<BannerLine> lines = exitBannerLines(UnscrambleCredits());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].attr, 0x0F);
    EXPECT_EQ(lines[0].text, "Saliendo de TIVEL, versión 2.15..."_cp);
    EXPECT_EQ(lines[1].attr, 0x07);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].attr, 0x07);
    EXPECT_EQ(lines[2].text, "Por Pepe Ficticio, 20-12-96.");
    EXPECT_EQ(lines[3].attr, 0x07);
    EXPECT_EQ(lines[3].text, "");
}

TEST(Credits, UnscrambledToTheirStoredLengthsAndCutToCapacity) {
    Credits c = UnscrambleCredits();
    const std::size_t lengths[] = {c.Credit1.size(), c.Credit2.size(), c.Credit3.size(),
                                   c.Credit4.size(), c.Credit5.size(), c.Credit6.size()};
    const std::size_t expected[] = {13, 13, 18, 29, 18, 14};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lengths[i], expected[i]) << "Credit" << i + 1;
    EXPECT_EQ(c.Credit1, "Pepe Ficticio");
    EXPECT_EQ(Unscramble(Unscramble("Hola", 0x5A), 0x5A), "Hola");
    EXPECT_EQ(Unscramble("", 0x5A), "");
    EXPECT_EQ(Unscramble("A", 0x20), "a");
    c.Credit1 = "Un nombre bastante largo";
    EXPECT_EQ(c.Credit1, "Un nombre bast");
    c.Credit3 = std::string(50, 'x');
    EXPECT_EQ(c.Credit3.size(), 40u);
}

// Keys go to the status line before an open menu: its commands close the
// menu and then run.
TEST(StatusKeys, WorkWhileAMenuIsOpen) {
    {
        Course c;
        c.key(kbAltB);
        c.then([&] { c.key(kbF1); });
        c.then([&] {
            EXPECT_NE(c.row(1).find(" Ayuda "), std::string::npos) << c.row(1);
            EXPECT_EQ(c.row(2).find("Introducción"), std::string::npos);  // the menu is gone
            c.key(kbEsc);
        });
        c.run();
        EXPECT_FALSE(c.stepsLeft());
        EXPECT_EQ(c.screen(), startScreen());
    }
    {
        Course c;
        c.key(kbAltA);
        c.then([&] { c.key(kbAltX); });
        c.runToEnd();
    }
}

TEST(LessonWindows, TheFrameAndTheMouseMoveSizeZoomAndClose) {
    using A = PlatformEvent::MouseAction;
    Course c;
    c.command(cmLesson212);
    TLessonWindow* w = c.front();
    // Drag the bottom-right corner up and left, then the title to the right.
    c.platform().pushMouse(A::Press, {79, 23});
    c.platform().pushMouse(A::Move, {59, 13}, 1);
    c.platform().pushMouse(A::Release, {59, 13}, 1);
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 60, 13));
    EXPECT_EQ(Course::viewerOf(w)->size, (TPoint{58, 11}));
    c.platform().pushMouse(A::Press, {20, 1});
    c.platform().pushMouse(A::Move, {25, 4}, 1);
    c.platform().pushMouse(A::Release, {25, 4}, 1);
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(5, 3, 65, 16));
    // The zoom icon fills the desktop, again puts it back.
    c.click({5 + 60 - 4, 4});
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    c.click({80 - 4, 1});
    c.run();
    EXPECT_EQ(w->GetBounds(), TRect(5, 3, 65, 16));
    // The close icon.
    c.click({5 + 3, 4});
    c.run();
    EXPECT_TRUE(c.lessons().empty());
    EXPECT_EQ(c.screen(), startScreen());
}
