#include "lessons/TLessonViewer.h"

#include "framework/TProgram.h"
#include "lessons/model/LessonBlockReader.h"
#include "lessons/model/LessonFormat.h"
#include "lessons/model/LessonLine.h"

TLessonViewer::TLessonViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const char* text)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    growMode = gfGrowHiX | gfGrowHiY;
    LoadText(text);
}

TLessonViewer::~TLessonViewer() = default;

void TLessonViewer::LoadText(const char* text) {
    Loaded = true;
    Lines = std::make_unique<TLessonLineCollection>(5, 5);
    int maxWidth = 0;
    LessonBlockReader reader(text);
    std::string line;
    line.reserve(LessonFormat::kMaxStoredLine + 1);
    for (;;) {
        // Short of memory, the window shows what has been read so far.
        if (Application && Application->LowMemory()) break;
        if (!reader.next(line)) break;
        std::string stored = LessonFormat::storedLine(line);
        maxWidth = std::max(maxWidth, static_cast<int>(stored.size()));
        if (!Lines->Insert(NewStr(stored))) break;
    }
    limit.x = maxWidth;
    limit.y = Lines->count();
}

void TLessonViewer::Draw() {
    // The palette kind is found once, at start: monochrome then or not.
    const std::uint8_t base = AppPalette == apMonochrome ? 0x00 : 0x10;
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    const std::uint8_t example = base + 11;
    const std::uint8_t highlight = base + 15;
    TDrawBuffer b(size.x);
    for (int i = 0; i < size.y; ++i) {
        b.MoveChar(0, ' ', normal, size.x);
        int index = delta.y + i;
        if (index < limit.y && index < Lines->count()) {
            // The row's slice of the stored line is cut to the width before
            // its marks are read, so marks never pull text in from beyond.
            std::string_view s = StrOf(Lines->At(index));
            s = delta.x < static_cast<int>(s.size()) ? s.substr(static_cast<std::size_t>(delta.x)) : std::string_view();
            s = s.substr(0, static_cast<std::size_t>(size.x));
            std::string_view line = LessonFormat::lineOfStored(s);
            const bool isExample = LessonLine::kindOf(line) == LessonLine::Kind::example;
            int column = 0;
            auto put = [&](std::string_view run, std::uint8_t attr) {
                b.MoveStr(column, run, attr);
                column += static_cast<int>(run.size());
            };
            put(s.substr(0, LessonFormat::kMargin.size()), isExample ? example : normal);
            LessonLine::forEachRun(line, [&](std::string_view run, bool lit) {
                put(run, isExample ? example : lit ? highlight : normal);
            });
        }
        WriteLine(0, i, size.x, 1, b);
    }
}

void TLessonViewer::SetState(std::uint16_t aState, bool enable) {
    TScroller::SetState(aState, enable);
    // Loading wrote the limits without telling the scroll bar; exposure does.
    if (enable && (aState & sfExposed)) SetLimit(limit.x, limit.y);
}

bool TLessonViewer::Valid(std::uint16_t) { return Loaded; }
