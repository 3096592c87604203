#pragma once
// The screen as the framework draws it: cells of a code page 437 byte and a
// PC attribute. A value type, so tests compare whole screens.
#include <cstdint>
#include <string>
#include <vector>

struct TCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const TCell&, const TCell&) = default;
};

class ScreenBuffer {
public:
    ScreenBuffer() = default;
    ScreenBuffer(int width, int height, TCell fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int width, int height, TCell fill = {});
    void fill(TCell c);

    TCell& at(int x, int y) { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    const TCell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    const TCell* row(int y) const { return &cells_[static_cast<std::size_t>(y) * width_]; }

    // Row y as UTF-8 text (glyphs of code page 437), and its attributes as hex pairs.
    std::string rowText(int y) const;
    std::string rowAttrs(int y) const;
    // Every row's text, one per line.
    std::string text() const;

    friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TCell> cells_;
};
