/*
 * Holds the cells row by row in one vector and renders them as text. Each row yields one UTF-8
 * glyph, or two hex digits, per cell, trailing blanks included, so equal screens give equal
 * strings.
 */
#include "framework/views/ScreenBuffer.h"

#include "framework/base/Cp437.h"

#include <cstdio>

ScreenBuffer::ScreenBuffer(int width, int height, TCell fill) { resize(width, height, fill); }

void ScreenBuffer::resize(int width, int height, TCell fill) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    // Old contents are not kept: each cell becomes fill, even when the size stays the same.
    cells_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void ScreenBuffer::fill(TCell c) { cells_.assign(cells_.size(), c); }

std::string ScreenBuffer::rowText(int y) const {
    std::string out;
    for (int x = 0; x < width_; ++x) cp437::appendUtf8(out, cp437::toUnicode(at(x, y).ch));
    return out;
}

std::string ScreenBuffer::rowAttrs(int y) const {
    std::string out;
    // Two hex digits and the terminating null fit.
    char buf[4];
    for (int x = 0; x < width_; ++x) {
        std::snprintf(buf, sizeof buf, "%02X", at(x, y).attr);
        out += buf;
    }
    return out;
}

std::string ScreenBuffer::text() const {
    std::string out;
    for (int y = 0; y < height_; ++y) {
        out += rowText(y);
        out += '\n';
    }
    return out;
}
