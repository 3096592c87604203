// The lesson window and its viewer over small blocks made for each case:
// how a block becomes stored lines, how rows are drawn, the scroll bar's
// range, and windows over the same block.
#include "CourseHarness.h"

#include "app/CommandTable.h"
#include "framework/TScrollBar.h"

#include <gtest/gtest.h>

namespace {

// On an 80 x 25 screen a lesson window covers the desktop, and its viewer
// (78 x 21) starts at screen column 1, row 2.
constexpr int kLeft = 1, kTop = 2, kWidth = 78, kRows = 21;
constexpr std::uint8_t kNormal = 0x17, kExample = 0x1B, kHighlight = 0x1F;

TLessonViewer* open(Course& c, const char* block) {
    c.app.OpenLesson("Prueba", block);
    c.run();
    return Course::viewerOf(c.front());
}

std::vector<std::string> stored(TLessonViewer* v) {
    std::vector<std::string> out;
    for (int i = 0; i < v->Lines->count(); ++i) out.emplace_back(StrOf(v->Lines->At(i)));
    return out;
}

// Row i of the viewer: its characters (code page 437) and one letter per
// cell for the attribute: n normal, e example, h highlight, ? anything else.
std::string rowChars(Course& c, int i) {
    std::string s;
    for (int x = 0; x < kWidth; ++x) s += static_cast<char>(c.at(kLeft + x, kTop + i).ch);
    return s;
}

std::string rowKinds(Course& c, int i, std::uint8_t normal = kNormal, std::uint8_t example = kExample,
                     std::uint8_t highlight = kHighlight) {
    std::string s;
    for (int x = 0; x < kWidth; ++x) {
        std::uint8_t a = c.attr(kLeft + x, kTop + i);
        s += a == normal ? 'n' : a == example ? 'e' : a == highlight ? 'h' : '?';
    }
    return s;
}

std::string padded(std::string s, std::size_t n = kWidth) {
    s.resize(n, ' ');
    return s;
}

TScrollBar* barOf(TWindow* w) {
    for (TView* p : w->subviews())
        if (auto* b = dynamic_cast<TScrollBar*>(p)) return b;
    return nullptr;
}

// Memory that runs short after a number of looks at it.
class ShrinkingMemory final : public MemoryProbe {
public:
    explicit ShrinkingMemory(int looks) : looksLeft_(looks) {}
    std::uint64_t availableBytes() const override { return looksLeft_-- > 0 ? 1u << 20 : 1000; }

private:
    mutable int looksLeft_;
};

// The platform in use with that memory instead of its own.
class ShortOfMemory final : public Platform {
public:
    ShortOfMemory(Platform& inner, int looks) : inner_(inner), memory_(looks) {}
    TPoint screenSize() const override { return inner_.screenSize(); }
    PaletteKind paletteKind() const override { return inner_.paletteKind(); }
    bool waitEvent(PlatformEvent& ev, int timeoutMs) override { return inner_.waitEvent(ev, timeoutMs); }
    void flush(const ScreenBuffer& s, TPoint c, bool v) override { inner_.flush(s, c, v); }
    void runShell(const std::function<void()>& f) override { inner_.runShell(f); }
    void writeStdout(std::string_view t) override { inner_.writeStdout(t); }
    void shutdown() override { inner_.shutdown(); }
    void writeBanner(const std::vector<BannerLine>& l) override { inner_.writeBanner(l); }
    const Clock& clock() const override { return inner_.clock(); }
    const MemoryProbe& memory() const override { return memory_; }

private:
    Platform& inner_;
    ShrinkingMemory memory_;
};

// A block of n numbered lines ("linea 1" ...), as stored blocks are made.
std::string numbered(int n) {
    std::string b = "\r\n";
    for (int i = 1; i <= n; ++i) b += "linea " + std::to_string(i) + "\r\n";
    return b + "\xF0";
}

} // namespace

TEST(LessonLoading, LinesOfSmallBlocks) {
    struct Case {
        const char* name;
        std::string block;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"only the terminator", "\xF0", {}},
        {"CR LF CR LF .ej", "\r\n\r\n.ej Hola\r\n\xF0", {"  ", "  .ej Hola", "  "}},
        {"CR LF .ej", "\r\n.ej Hola\r\n\xF0", {"  .ej Hola", "  "}},
        {"last line with CR LF", "\r\nuno\r\ndos\r\n\xF0", {"  uno", "  dos", "  "}},
        {"last line without CR LF", "\r\nuno\r\ndos\xF0", {"  uno", "  dos"}},
        {"no leading CR LF", "uno\r\ndos\xF0", {"  uno", "  dos"}},
        {"a lone CR ends a line, a lone LF none", "\r\nuno\rdos\nfin\xF0", {"  uno", "  dosfin"}},
        {"bytes after the terminator are not read", "\r\nuno\xF0\r\notra\r\n", {"  uno"}},
        {"a TAB is a character", "\r\nA\tB\r\n\xF0", {"  A\tB", "  "}},
    };
    for (const Case& k : cases) {
        Course c;
        TLessonViewer* v = open(c, k.block.c_str());
        EXPECT_EQ(stored(v), k.lines) << k.name;
        EXPECT_EQ(v->limit.y, static_cast<int>(k.lines.size())) << k.name;
        std::size_t longest = 0;
        for (const auto& l : k.lines) longest = std::max(longest, l.size());
        EXPECT_EQ(v->limit.x, static_cast<int>(longest)) << k.name;
        EXPECT_TRUE(v->Loaded);
        EXPECT_TRUE(v->Valid(cmClose));
    }
}

TEST(LessonLoading, ALineOf300CharactersKeepsItsFirst253) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
    const std::string block = "\r\n" + line + "\r\nsigue\r\n\xF0";
    Course c;
    TLessonViewer* v = open(c, block.c_str());
    ASSERT_EQ(v->Lines->count(), 3);
    EXPECT_EQ(StrOf(v->Lines->At(0)), "  " + line.substr(0, 253));
    EXPECT_EQ(StrOf(v->Lines->At(1)), "  sigue");
    EXPECT_EQ(v->limit.x, 255);
    EXPECT_EQ(rowChars(c, 0), "  " + line.substr(0, kWidth - 2));
}

TEST(LessonDrawing, ExampleAndOrdinaryRows) {
    struct Case {
        const char* name;
        std::string line;   // one line of the block
        std::string chars;  // what the row shows, before the blank fill
        std::string kinds;  // attribute per cell of `chars`, the rest normal
    };
    const Case cases[] = {
        {"example", ".ej Hola", "   Hola", "eeeeeee"},
        {"example with no blank after the marker", ".ej=====", "  =====", "eeeeeee"},
        {"marker alone", ".ej", "  ", "ee"},
        {"tilde in an example line", ".ej a~b~c", "   a~b~c", "eeeeeeee"},
        {"marker in capitals", ".EJ Hola", "  .EJ Hola", "nnnnnnnnnn"},
        {"marker after a blank", " .ej Hola", "   .ej Hola", "nnnnnnnnnnn"},
        {"marker after a character", "x.ej ~Hola~", "  x.ej Hola", "nnnnnnnhhhh"},
        {"a word between two tildes", "uno ~dos~ tres", "  uno dos tres", "nnnnnnhhhnnnnn"},
        {"a single tilde highlights the rest", "uno ~dos tres", "  uno dos tres", "nnnnnnhhhhhhhh"},
        {"a line that starts with a tilde", "~begin", "  begin", "nnhhhhh"},
        {"a lone tilde", "~", "  ", "nn"},
    };
    for (const Case& k : cases) {
        Course c;
        const std::string block = "\r\n" + k.line + "\r\notra\r\n\xF0";
        open(c, block.c_str());
        EXPECT_EQ(rowChars(c, 0), padded(k.chars)) << k.name;
        EXPECT_EQ(rowKinds(c, 0), k.kinds + std::string(kWidth - k.kinds.size(), 'n')) << k.name;
        // The next row starts in the normal colour whatever the line before left open.
        EXPECT_EQ(rowChars(c, 1), padded("  otra")) << k.name;
        EXPECT_EQ(rowKinds(c, 1), std::string(kWidth, 'n')) << k.name;
    }
}

TEST(LessonDrawing, TheSliceIsCutToTheWidthBeforeMarksAreTaken) {
    Course c;
    // An example line wider than the viewer ends three cells short of the
    // edge; an ordinary one one cell short for every "~" in its slice.
    const std::string wide(100, 'x');
    const std::string block = "\r\n.ej " + wide + "\r\n~a~" + wide + "\r\n\xF0";
    open(c, block.c_str());
    EXPECT_EQ(rowChars(c, 0), padded("   " + wide.substr(0, kWidth - 6)));
    EXPECT_EQ(rowKinds(c, 0), std::string(kWidth - 3, 'e') + "nnn");
    EXPECT_EQ(rowChars(c, 1), padded("  a" + wide.substr(0, kWidth - 5)));
    EXPECT_EQ(rowKinds(c, 1), "nnh" + std::string(kWidth - 5, 'n') + "nn");
}

TEST(LessonDrawing, ATabTakesOneCellWithItsGlyph) {
    Course c;
    open(c, "\r\nA\tB\r\n\xF0");
    EXPECT_EQ(rowChars(c, 0), padded("  A\tB"));
    EXPECT_EQ(c.row(kTop).rfind("║  A○B ", 0), 0u);
}

TEST(LessonDrawing, OnlyTheTerminatorGivesBlankRowsAndAStillScrollBar) {
    Course c;
    TLessonViewer* v = open(c, "\xF0");
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(rowChars(c, i), std::string(kWidth, ' ')) << i;
        EXPECT_EQ(rowKinds(c, i), std::string(kWidth, 'n')) << i;
    }
    TScrollBar* bar = barOf(c.front());
    EXPECT_EQ(bar->maxVal, 0);
    c.keys({kbDown, kbPgDn, kbCtrlPgDn});
    c.click({79, 22});  // the down arrow
    c.run();
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(v->delta.y, 0);
}

TEST(LessonDrawing, AShortTextLeavesBlankRowsAndNoRange) {
    Course c;
    TLessonViewer* v = open(c, "\r\nuno\r\ndos\r\n\xF0");
    EXPECT_EQ(rowChars(c, 1), padded("  dos"));
    for (int i = 2; i < kRows; ++i) {
        EXPECT_EQ(rowChars(c, i), std::string(kWidth, ' ')) << i;
        EXPECT_EQ(rowKinds(c, i), std::string(kWidth, 'n')) << i;
    }
    TScrollBar* bar = barOf(c.front());
    EXPECT_EQ(bar->minVal, 0);
    EXPECT_EQ(bar->maxVal, 0);
    EXPECT_EQ(bar->pgStep, kRows - 1);
    EXPECT_EQ(bar->arStep, 1);
    EXPECT_EQ(v->limit.y, 3);
}

TEST(LessonDrawing, MonochromeUsesItsOwnFixedAttributes) {
    Course c({80, 25}, PaletteKind::Monochrome);
    open(c, "\r\n.ej Hola\r\nuno ~dos~\r\n\xF0");
    const std::uint8_t normal = c.entry(13);
    EXPECT_EQ(normal, 0x07);
    EXPECT_EQ(rowKinds(c, 0, normal, 0x0B, 0x0F), "eeeeeee" + std::string(kWidth - 7, 'n'));
    EXPECT_EQ(rowKinds(c, 1, normal, 0x0B, 0x0F), "nnnnnnhhh" + std::string(kWidth - 9, 'n'));
    EXPECT_EQ(rowKinds(c, 2, normal, 0x0B, 0x0F), std::string(kWidth, 'n'));
}

TEST(LessonDrawing, BlackAndWhiteKeepsTheBlueBackgroundValues) {
    Course c({80, 25}, PaletteKind::BlackWhite);
    open(c, "\r\n.ej Hola\r\nuno ~dos~\r\n\xF0");
    EXPECT_EQ(rowKinds(c, 0, c.entry(13), 0x1B, 0x1F), "eeeeeee" + std::string(kWidth - 7, 'n'));
    EXPECT_EQ(rowKinds(c, 1, c.entry(13), 0x1B, 0x1F), "nnnnnnhhh" + std::string(kWidth - 9, 'n'));
}

TEST(LessonScrolling, TheBarGetsItsRangeWhenTheViewerIsExposed) {
    Course c;
    const std::string block = numbered(100);  // 101 rows with the empty last one
    auto* w = new TLessonWindow(TRect(0, 0, 80, 23), "Prueba", block.c_str());
    w->options |= ofCentered;
    TScrollBar* bar = barOf(w);
    TLessonViewer* v = Course::viewerOf(w);
    EXPECT_EQ(v->limit.y, 101);
    EXPECT_EQ(bar->maxVal, 0);  // loading does not tell the bar
    Desktop->Insert(w);
    EXPECT_EQ(bar->maxVal, 101 - kRows);
    EXPECT_EQ(bar->pgStep, kRows - 1);
    EXPECT_EQ(bar->arStep, 1);
    c.run();
    // Keys: a line, a page, to the end and back to the start.
    struct Step {
        TKeyCode key;
        int top;
    };
    const Step steps[] = {{kbDown, 1}, {kbPgDn, 21}, {kbUp, 20}, {kbCtrlPgDn, 80}, {kbDown, 80}, {kbPgUp, 60},
                          {kbCtrlPgUp, 0}, {kbUp, 0}};
    for (const Step& s : steps) {
        c.key(s.key);
        c.run();
        EXPECT_EQ(v->delta.y, s.top) << std::hex << s.key;
        EXPECT_EQ(rowChars(c, 0), padded(s.top < 100 ? "  linea " + std::to_string(s.top + 1) : "  "));
    }
    // The mouse: the down arrow steps one line; the wheel three.
    c.click({79, 22});
    c.run();
    EXPECT_EQ(v->delta.y, 1);
    c.platform().pushMouse(PlatformEvent::MouseAction::WheelDown, {40, 10}, 0);
    c.run();
    EXPECT_EQ(v->delta.y, 4);
    // The page area below the marker, a page; the marker dragged to the end.
    c.click({79, 20});
    c.run();
    EXPECT_EQ(v->delta.y, 24);
    c.platform().pushMouse(PlatformEvent::MouseAction::Press, {79, kTop + bar->GetPos()});
    c.platform().pushMouse(PlatformEvent::MouseAction::Move, {79, 21}, 1);
    c.platform().pushMouse(PlatformEvent::MouseAction::Release, {79, 21}, 1);
    c.run();
    EXPECT_EQ(v->delta.y, 80);
    EXPECT_EQ(rowChars(c, kRows - 1), padded("  "));
    c.key(kbCtrlPgUp);
    c.run();
    // Smaller, the range grows: 5 rows fewer.
    c.key(kbCtrlF5);
    for (int i = 0; i < 5; ++i) c.key(kbUp, kbShift);
    c.key(kbEnter);
    c.run();
    EXPECT_EQ(v->size.y, kRows - 5);
    EXPECT_EQ(v->delta.y, 0);
    EXPECT_EQ(bar->maxVal, 101 - (kRows - 5));
    EXPECT_EQ(bar->pgStep, kRows - 6);
}

TEST(LessonScrolling, TheBarShowsOnlyWhileItsWindowIsActive) {
    Course c;
    c.command(cmLesson212);
    TLessonWindow* first = c.front();
    EXPECT_TRUE(barOf(first)->GetState(sfVisible));
    c.command(cmLesson212);
    EXPECT_FALSE(barOf(first)->GetState(sfVisible));
    EXPECT_TRUE(barOf(c.front())->GetState(sfVisible));
}

TEST(LessonScrolling, TwoWindowsOverOneBlockScrollSizeAndCloseIndependently) {
    Course c;
    c.command(cmLesson212);
    c.command(cmLesson212);
    c.keys({kbAltV, charKey('m')});  // tile them side by side
    c.run();
    std::vector<TLessonWindow*> ws = c.lessons();
    ASSERT_EQ(ws.size(), 2u);
    TLessonViewer* front = Course::viewerOf(ws[0]);
    TLessonViewer* back = Course::viewerOf(ws[1]);
    const TRect backBounds = ws[1]->GetBounds();
    c.keys({kbDown, kbDown, kbDown, kbPgDn});
    c.run();
    EXPECT_EQ(front->delta.y, 3 + front->size.y - 1);
    EXPECT_EQ(back->delta.y, 0);
    // Only the front window changes size.
    c.key(kbCtrlF5);
    c.key(kbLeft, kbShift);
    c.key(kbEnter);
    c.run();
    EXPECT_EQ(ws[0]->size.x, 39);
    EXPECT_EQ(ws[1]->GetBounds(), backBounds);
    EXPECT_EQ(back->size, (TPoint{38, 21}));
    // Closing the front one leaves the other as it was, now active.
    auto interior = [&] {
        std::string s;
        const TPoint at = ws[1]->origin + back->origin;  // desktop coordinates
        for (int y = 0; y < back->size.y; ++y)
            for (int x = 0; x < back->size.x; ++x) s += static_cast<char>(c.at(at.x + x, at.y + 1 + y).ch);
        return s;
    };
    const std::string before = interior();
    EXPECT_NE(before.find("CURSO DE PASCAL"), std::string::npos);
    c.key(kbEsc);
    c.run();
    ASSERT_EQ(c.lessons().size(), 1u);
    EXPECT_EQ(c.front(), ws[1]);
    EXPECT_EQ(back->delta.y, 0);
    EXPECT_EQ(Desktop->current, ws[1]);
    EXPECT_EQ(interior(), before);
}

TEST(LessonLoading, LowMemoryStopsReadingWithoutAMessage) {
    Course c;
    c.platform().memoryProbe().bytes = TProgram::lowMemoryReserve - 1;
    c.keys({kbAltB, charKey('c')});
    c.run();  // a message box would wait for a key here
    ASSERT_EQ(c.lessons().size(), 1u);
    TLessonViewer* v = Course::viewerOf(c.front());
    EXPECT_EQ(v->Lines->count(), 0);
    EXPECT_TRUE(v->Valid(cmQuit));
    EXPECT_EQ(c.front()->title, "Unidades");
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(rowChars(c, i), std::string(kWidth, ' '));
    // At the reserve itself memory is not low.
    c.platform().memoryProbe().bytes = TProgram::lowMemoryReserve;
    c.command(cmLesson212);
    EXPECT_GT(Course::viewerOf(c.front())->Lines->count(), 100);
}

TEST(LessonLoading, MemoryRunningShortKeepsTheLinesReadSoFar) {
    Course c;
    const std::string block = numbered(10);
    std::unique_ptr<Platform> headless = Platform::uninstall();
    Platform::install(std::make_unique<ShortOfMemory>(*headless, 4));
    auto w = std::make_unique<TLessonWindow>(TRect(0, 0, 80, 23), "Prueba", block.c_str());
    Platform::uninstall();
    Platform::install(std::move(headless));
    TLessonViewer* v = Course::viewerOf(w.get());
    EXPECT_EQ(stored(v), (std::vector<std::string>{"  linea 1", "  linea 2", "  linea 3", "  linea 4"}));
    EXPECT_EQ(v->limit.y, 4);
    EXPECT_TRUE(v->Valid(cmClose));
    Desktop->Insert(w.release());
    c.run();
    EXPECT_EQ(rowChars(c, 3), padded("  linea 4"));
    EXPECT_EQ(rowChars(c, 4), std::string(kWidth, ' '));
    EXPECT_EQ(barOf(c.front())->maxVal, 0);
}

TEST(LessonLoading, StoredBlocksGiveOneRowPerLineEnd) {
    // Every block has as many rows as CR LF pairs and ends with an empty row.
    Course c;
    for (const LessonEntry& l : lessonTable()) {
        int pairs = 0;
        for (const char* p = l.text; static_cast<unsigned char>(*p) != 0xF0; ++p)
            if (p[0] == '\r' && p[1] == '\n') ++pairs;
        TLessonViewer v(TRect(0, 0, 78, 21), nullptr, nullptr, l.text);
        EXPECT_EQ(v.Lines->count(), pairs) << l.command;
        EXPECT_EQ(StrOf(v.Lines->At(v.Lines->count() - 1)), "  ") << l.command;
    }
}
