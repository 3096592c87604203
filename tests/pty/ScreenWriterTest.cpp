// The screen writer's bytes fed to a terminal emulator (libvterm), which must
// then show exactly the frame, cell by cell, whatever was on it before.
#include "framework/base/Cp437.h"
#include "framework/platform/terminal/CellStyle.h"
#include "framework/platform/terminal/ScreenWriter.h"
#include "framework/platform/terminal/TerminalAnswers.h"
#include "framework/platform/terminal/TerminalCapabilities.h"
#include "framework/platform/terminal/TerminalKind.h"
#include "framework/platform/terminal/Terminfo.h"
#include "support/ExpectedCells.h"
#include "support/VtScreen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <random>
#include <string>

namespace {

// A terminfo entry made current for the test's life, and what it says.
struct TerminfoEntry {
    // `asKind`: with what the terminal's kind adds to its entry.
    explicit TerminfoEntry(const char* term, bool asKind = false) : entry(term) {
        if (entry.ok()) caps = TerminalCapabilities::fromTerminfo();
        if (asKind) {
            TerminalEnvironment env;
            env.term = term;
            const TerminalAnswers none;
            TerminalKind::identify(env, none).amend(caps, none);
        }
    }
    bool ok() const { return entry.ok(); }
    terminfo::ScopedEntry entry;
    TerminalCapabilities caps;
};

// The terminal the bytes go to.
using Emulator = VtScreen;

// "" when the emulator shows `frame`, else the first cell that differs.
std::string difference(const Emulator& em, const ScreenBuffer& frame, ColorDepth depth) {
    return screenDifference([&](int x, int y) { return em.cell(x, y); }, frame, depth);
}

// A reader's screen: menu row, a desktop, a framed window of text with a
// scroll bar, a status row.
struct Scene {
    // The defaults fill the desktop of an 80 by 25 screen between menu row 0 and status row 24.
    // That leaves an interior of 21 rows, 2 to 22, and 78 columns, 1 to 78.
    int left = 0, top = 1, right = 79, bottom = 23;  // the window, frame included
    int offset = 0;                                  // first text line shown
    // A negative cursorX means a hidden cursor; cursorY is not consulted for that.
    int cursorX = -1, cursorY = -1;
};

// The text depends on n alone, so a line keeps its content when the offset moves it to another
// row. Without that, a scrolled frame would share no rows with the one before and there would be
// nothing to scroll.
std::string documentLine(int n) {
    static const char* words[] = {"procedure", "begin", "end;", "var", "Cuando", "el", "m\x82todo", "virtual",
                                  "   ", "writeln('hola');", "\xa4", "x := x + 1;"};
    std::string s;
    // A generator seeded afresh for each line. The product wraps as unsigned arithmetic, and only
    // raw engine values are used, which the standard fixes, so the text is the same everywhere.
    std::mt19937 r(static_cast<unsigned>(n) * 2654435761u);
    // From 0 to 8 words, so some lines are empty and leave a fully blank row.
    const int count = static_cast<int>(r() % 9);
    for (int i = 0; i < count; ++i) s += std::string(words[r() % 12]) + " ";
    return s;
}

// Paints back to front: the desktop, the menu and status rows, then the window over them. In an
// attribute the high hex digit is the background and the low one the foreground, as in 0x71, blue
// on light grey.
ScreenBuffer render(const Scene& s, int w, int h) {
    ScreenBuffer b(w, h, TCell{0xB0, 0x71});
    for (int x = 0; x < w; ++x) {
        b.at(x, 0) = TCell{' ', 0x70};
        b.at(x, h - 1) = TCell{' ', 0x70};
    }
    const std::string menu = " Curso  B\xa0sico  Avanzado";
    for (int x = 0; x < static_cast<int>(menu.size()) && x < w; ++x) b.at(x, 0).ch = static_cast<std::uint8_t>(menu[static_cast<std::size_t>(x)]);
    const std::string status = " F1 Ayuda  Alt-X Salir";
    for (int x = 0; x < static_cast<int>(status.size()) && x < w; ++x)
        b.at(x, h - 1) = TCell{static_cast<std::uint8_t>(status[static_cast<std::size_t>(x)]), x < 3 ? std::uint8_t{0x74} : std::uint8_t{0x70}};
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x) {
            TCell c{' ', 0x1E};
            const bool edgeY = y == s.top || y == s.bottom, edgeX = x == s.left || x == s.right;
            if (edgeY && edgeX) c = {static_cast<std::uint8_t>(y == s.top ? (x == s.left ? 0xC9 : 0xBB) : (x == s.left ? 0xC8 : 0xBC)), 0x1F};
            else if (edgeY) c = {0xCD, 0x1F};
            else if (x == s.left) c = {0xBA, 0x1F};
            else if (x == s.right) {
                // The rows left for the thumb once both frame rows and both arrows are taken off.
                // For the default window that is 23 - 1 - 3 = 19, rows 3 to 21. Offset 100 puts
                // the thumb at 3 + 100 * 19 / 200 = 12, and offset 199 at 21, still above the
                // arrow on row 22.
                const int track = s.bottom - s.top - 3;
                const int thumb = s.top + 2 + (track > 0 ? (s.offset % 200) * track / 200 : 0);
                c = {static_cast<std::uint8_t>(y == s.top + 1 ? 0x1E : y == s.bottom - 1 ? 0x1F : y == thumb ? 0xFE : 0xB1), 0x31};
            } else {
                // The first interior row, top + 1, shows line number offset, and each row below it
                // the next one.
                const std::string line = documentLine(s.offset + y - s.top - 1);
                const int i = x - s.left - 1;
                if (i < static_cast<int>(line.size())) c.ch = static_cast<std::uint8_t>(line[static_cast<std::size_t>(i)]);
                // The colour goes to the whole interior row, trailing blanks included, so blanks
                // of two backgrounds or foregrounds occur next to each other.
                if (line.rfind("writeln", 0) == 0) c.attr = 0x1B;
            }
            // Clipping here lets a scene reach past the buffer without writing outside it.
            if (x >= 0 && x < w && y >= 0 && y < h) b.at(x, y) = c;
        }
    return b;
}

// One combination to run. margins turns on left and right margins in both emulator and writer;
// asKind adds what the terminal's kind contributes to its terminfo entry.
struct Terminal {
    const char* term;
    ColorDepth depth;
    bool margins;
    bool asKind = false;
};

class ScreenWriterOn : public ::testing::TestWithParam<Terminal> {
protected:
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

// What a program that knows what it drew tells the writer: the text moved
// by the change of offset, the rows it brings in and the scroll bar painted;
// nothing for a cursor that moved; unknown for anything else.
ScreenChanges described(const Scene& before, const Scene& after) {
    ScreenChanges c;
    if (before.left != after.left || before.right != after.right || before.top != after.top ||
        before.bottom != after.bottom)
        return c;
    c.known = true;
    const int d = after.offset - before.offset;
    const int rows = after.bottom - after.top - 1;
    const TRect text(after.left + 1, after.top + 1, after.right, after.bottom);
    if (d == 0) return c;
    if (std::abs(d) >= rows) {
        c.areas[c.areaCount++] = TRect(after.left, after.top, after.right + 1, after.bottom + 1);
        return c;
    }
    c.scrolls[c.scrollCount++] = {text, d};
    c.areas[c.areaCount++] = d > 0 ? TRect(text.a.x, text.b.y - d, text.b.x, text.b.y)
                                   : TRect(text.a.x, text.a.y, text.b.x, text.a.y - d);
    c.areas[c.areaCount++] = TRect(after.right, after.top, after.right + 1, after.bottom + 1);
    return c;
}

// Whether the bytes hold a CSI sequence ending in 's' (DECSLRM with
// margins on; without them the same bytes save the cursor).
bool setsMargins(const std::string& out) {
    for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) ++end;
        if (end < out.size() && out[end] == 's') return true;
    }
    return false;
}

// Every frame, found out or told what changed; "CSI s" only where the
// terminal's margins are on.
TEST_P(ScreenWriterOn, EveryFrameShowsExactlyAfterScrollsMovesAndEdits) {
    const Terminal t = GetParam();
    TerminfoEntry entry(t.term, t.asKind);
    ASSERT_TRUE(entry.ok());
    constexpr int kW = 80, kH = 25;
    for (const bool told : {false, true}) {
        Emulator em(kW, kH);
        if (t.margins) em.feed("\x1b[?69h");
        ScreenWriter writer(entry.caps, {t.depth, true, !entry.caps.rmam.empty()});
        writer.useMargins(t.margins);
        if (!entry.caps.rmam.empty()) em.feed(entry.caps.rmam);
        std::mt19937 rng(7);
        Scene scene;
        std::optional<TRect> poked;
        std::size_t total = 0;
        for (int step = 0; step < 400; ++step) {
            const Scene before = scene;
            const int what = static_cast<int>(rng() % 20);
            if (what < 8) scene.offset += 1;
            else if (what < 10) scene.offset = std::max(0, scene.offset - 1);
            else if (what < 12) scene.offset += 21;
            else if (what < 13) scene.offset = std::max(0, scene.offset - 3);
            else if (what < 14) scene.offset = static_cast<int>(rng() % 500);
            else if (what < 15) {
                // Tiled: a window half the width, anywhere.
                scene.left = static_cast<int>(rng() % 40);
                scene.right = scene.left + 20 + static_cast<int>(rng() % 19);
                scene.top = 1 + static_cast<int>(rng() % 5);
                scene.bottom = scene.top + 5 + static_cast<int>(rng() % 12);
            } else if (what < 16) {
                scene = Scene{};
            } else if (what < 17) {
                scene.cursorX = static_cast<int>(rng() % kW);
                scene.cursorY = static_cast<int>(rng() % kH);
            } else if (what < 18) {
                scene.cursorX = -1;
            } else if (what < 19) {
                writer.invalidate();
            }
            ScreenChanges changes = told ? described(before, scene) : ScreenChanges{};
            auto paint = [&](const TRect& r) {
                if (changes.areaCount < ScreenChanges::kMaxAreas) changes.areas[changes.areaCount++] = r;
                else changes.known = false;
            };
            // A cell changed by hand, and the one the frame before changed back
            // as it was, wherever a move took it.
            if (poked && changes.known) {
                TRect at = *poked;
                bool gone = false;
                if (changes.scrollCount > 0) {
                    const ScreenChanges::Scroll& m = changes.scrolls[0];
                    if (m.area.Contains(at.a)) {
                        at.Move(0, -m.lines);
                        gone = !m.area.Contains(at.a);
                    }
                }
                if (!gone) paint(at);
            }
            poked.reset();
            ScreenBuffer frame = render(scene, kW, kH);
            if (rng() % 4 == 0) {
                const int x = static_cast<int>(rng() % kW), y = static_cast<int>(rng() % kH);
                frame.at(x, y) = TCell{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
                poked = TRect(x, y, x + 1, y + 1);
                paint(*poked);
            }
            std::string out;
            writer.frame(frame, {scene.cursorX, scene.cursorY}, scene.cursorX >= 0, out, changes);
            total += out.size();
            em.feed(out);
            if (!t.margins) {
                ASSERT_FALSE(setsMargins(out)) << t.term << " step " << step;
            }
            ASSERT_EQ(difference(em, frame, t.depth), "")
                << t.term << (told ? " told" : "") << " step " << step << ::testing::PrintToString(out);
            if (scene.cursorX >= 0) {
                EXPECT_EQ(em.cursor().col, scene.cursorX) << step;
                EXPECT_EQ(em.cursor().row, scene.cursorY) << step;
            }
        }
        RecordProperty(told ? "bytes_told" : "bytes", static_cast<int>(total));
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterOn,
                         ::testing::Values(Terminal{"xterm-256color", ColorDepth::Sixteen, false},
                                           Terminal{"xterm-256color", ColorDepth::Sixteen, true},
                                           Terminal{"xterm-256color", ColorDepth::Sixteen, true, true},
                                           Terminal{"tmux-256color", ColorDepth::Sixteen, false},
                                           Terminal{"tmux-256color", ColorDepth::Sixteen, false, true},
                                           Terminal{"xterm", ColorDepth::Eight, false},
                                           Terminal{"linux", ColorDepth::Eight, false},
                                           Terminal{"vt100", ColorDepth::None, false},
                                           Terminal{"xterm-256color", ColorDepth::None, true}),
                         [](const ::testing::TestParamInfo<Terminal>& p) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, as in xterm_256color_margins_asKind. Of the depths only
                             // None is marked, so two entries differing just in Sixteen and Eight
                             // would clash.
                             std::string name = std::string(p.param.term) + (p.param.margins ? "_margins" : "") +
                                                (p.param.asKind ? "_asKind" : "") +
                                                (p.param.depth == ColorDepth::None ? "_mono" : "");
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

class ScreenWriterBytes : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    TerminfoEntry entry{"xterm-256color"};
};

TEST_F(ScreenWriterBytes, NothingChangedWritesNothing) {
    ScreenWriter writer(entry.caps, {ColorDepth::Sixteen, true, true});
    const ScreenBuffer frame = render(Scene{}, 80, 25);
    std::string out;
    writer.frame(frame, {-1, -1}, false, out);
    Emulator em(80, 25);
    em.feed("\x1b[?7l" + out);
    EXPECT_EQ(difference(em, frame, ColorDepth::Sixteen), "");
    // Cleared so that the comparison sees the second call's bytes alone.
    out.clear();
    writer.frame(frame, {-1, -1}, false, out);
    EXPECT_EQ(out, "");
}

TEST_F(ScreenWriterBytes, OneLineDownIsATerminalScrollAndOneNewRow) {
    for (const bool margins : {false, true}) {
        Emulator em(80, 25);
        em.feed("\x1b[?69h\x1b[?7l");
        ScreenWriter writer(entry.caps, {ColorDepth::Sixteen, true, true});
        writer.useMargins(margins);
        Scene scene;
        scene.offset = 30;
        std::string out;
        writer.frame(render(scene, 80, 25), {-1, -1}, false, out);
        em.feed(out);
        scene.offset = 31;
        out.clear();
        const ScreenBuffer next = render(scene, 80, 25);
        writer.frame(next, {-1, -1}, false, out);
        em.feed(out);
        EXPECT_EQ(difference(em, next, ColorDepth::Sixteen), "");
        // Rows count from 1 in the sequence: 3 to 23 are the interior rows 2 to 22, so the
        // window's top and bottom edges do not scroll.
        EXPECT_NE(out.find("\x1b[3;23r"), std::string::npos) << margins;
        // With margins the frame's edges stay where they are.
        EXPECT_EQ(out.find("\x1b[2;78s\x1b[3;23r") != std::string::npos, margins)
            << ::testing::PrintToString(out);
        // The new row's text and the scroll, little else.
        const std::size_t textBytes = documentLine(31 + 21).size();
        // Without margins whole rows move, taking the scroll bar's arrows and thumb along. Putting
        // those back is what the larger allowance is for.
        EXPECT_LE(out.size(), textBytes + (margins ? 60 : 120)) << margins << ::testing::PrintToString(out);
    }
}

TEST_F(ScreenWriterBytes, RunsOfOneCellAreRepeatedByTheTerminalThatCan) {
    // The frame's edge, the desktop's pattern and the blanks: xterm repeats
    // them; tmux cannot, and must show the same with plain cells and erases.
    Scene tiled;
    tiled.left = 10;
    tiled.right = 49;
    tiled.top = 3;
    tiled.bottom = 15;
    const ScreenBuffer frame = render(tiled, 80, 25);
    std::size_t bytes[2] = {};
    int i = 0;
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        TerminfoEntry t(term);
        ASSERT_TRUE(t.ok());
        ScreenWriter writer(t.caps, {ColorDepth::Sixteen, true, true});
        Emulator em(80, 25);
        em.feed("\x1b[?7l");
        std::string out;
        writer.frame(frame, {-1, -1}, false, out);
        em.feed(out);
        EXPECT_EQ(difference(em, frame, ColorDepth::Sixteen), "") << term;
        // The increment matters below: i is 1 while xterm is checked and 2 for tmux.
        bytes[i++] = out.size();
        // The top edge: one double line and 37 more.
        const bool repeated = out.find("\u2550\x1b[37b") != std::string::npos;
        EXPECT_EQ(repeated, i == 1) << term << ::testing::PrintToString(out);
    }
    EXPECT_LT(bytes[0] * 3, bytes[1]);
    // Repeated over cells already right as well, and never past a change.
    TerminfoEntry x("xterm-256color");
    ScreenWriter writer(x.caps, {ColorDepth::Sixteen, true, true});
    Emulator em(80, 25);
    em.feed("\x1b[?7l");
    std::string out;
    writer.frame(frame, {-1, -1}, false, out);
    em.feed(out);
    ScreenBuffer next = frame;
    // Row 20 lies below the window, a single run of desktop cells. The changes hit its first and
    // last columns and its middle, where 5 and 6 are equal but 7 differs only in colour, so a
    // repeat must stop before it.
    for (int x0 : {0, 5, 79}) next.at(x0, 20) = TCell{'#', 0x71};
    next.at(6, 20) = TCell{'#', 0x71};
    next.at(7, 20) = TCell{'#', 0x74};
    out.clear();
    writer.frame(next, {-1, -1}, false, out);
    em.feed(out);
    EXPECT_EQ(difference(em, next, ColorDepth::Sixteen), "") << ::testing::PrintToString(out);
}

// difference() cannot serve here, because it expects the double lines of the code page; a few
// cells are checked by hand instead.
TEST_F(ScreenWriterBytes, LineDrawingWithoutUnicode) {
    Emulator em(80, 25);
    em.feed("\x1b[?7l");  // as the writer is told
    ScreenWriter writer(entry.caps, {ColorDepth::Sixteen, false, true});
    const ScreenBuffer frame = render(Scene{}, 80, 25);
    std::string out;
    writer.frame(frame, {-1, -1}, false, out);
    em.feed(out);
    // Double lines shown as the single lines the VT100 set has.
    EXPECT_EQ(em.cell(0, 1).text, "\u250c");
    EXPECT_EQ(em.cell(1, 1).text, "\u2500");
    EXPECT_EQ(em.cell(0, 2).text, "\u2502");
    // Column 3 of " Curso" is the r. Were the line drawing set still selected, that letter would
    // show as a line glyph.
    EXPECT_EQ(em.cell(3, 0).text, "r");  // plain text stays plain after line drawing
}

} // namespace
