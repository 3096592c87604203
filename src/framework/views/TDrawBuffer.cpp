/*
 * Fills a row of character cells for a view, clipping every write to the row so that callers may
 * pass columns left of it or past its end. Each text or fill call maps its columns onto cells_,
 * which points either at the inline storage or at the heap vector, and the rest of the code does
 * not care which. In the fill and text calls a zero attribute leaves the colour already there, so
 * characters and colours can be laid down in separate passes.
 */
#include "framework/views/TDrawBuffer.h"

#include <algorithm>
#include <memory>
#include <new>

// A size of zero or less becomes 1, so cells_ points at a real cell whatever was asked for. Only
// the first size_ inline cells are constructed; those beyond must not be read.
TDrawBuffer::TDrawBuffer(int size) : size_(size > 0 ? size : 1) {
    if (size_ <= kInline) {
        std::uninitialized_fill_n(reinterpret_cast<TCell*>(inline_), size_, TCell{});
        cells_ = std::launder(reinterpret_cast<TCell*>(inline_));
    } else {
        heap_.resize(static_cast<std::size_t>(size_));
        cells_ = heap_.data();
    }
}

void TDrawBuffer::MoveChar(int indent, char ch, std::uint8_t attr, int count) {
    const int from = std::max(indent, 0);
    const int to = std::min(indent + count, size());
    if (from >= to) return;
    TCell* first = cells_ + from;
    TCell* last = cells_ + to;
    // Every row of a view is cleared this way first: the common case is a plain fill.
    if (ch && attr) std::fill(first, last, TCell{static_cast<std::uint8_t>(ch), attr});
    else if (ch) std::for_each(first, last, [&](TCell& c) { c.ch = static_cast<std::uint8_t>(ch); });
    else if (attr) std::for_each(first, last, [&](TCell& c) { c.attr = attr; });
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, std::uint8_t attr) {
    // Every text of every row goes through here: the part that fits, in one pass.
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(indent) + static_cast<std::int64_t>(str.size()), size());
    const int from = std::max(indent, 0), to = static_cast<int>(end);
    if (from >= to) return 0;
    const char* s = str.data() + (from - indent);
    TCell* c = cells_ + from;
    const int n = to - from;
    if (attr)
        for (int i = 0; i < n; ++i) c[i] = TCell{static_cast<std::uint8_t>(s[i]), attr};
    else
        for (int i = 0; i < n; ++i) c[i].ch = static_cast<std::uint8_t>(s[i]);
    return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, std::uint16_t attrs) {
    int i = indent, written = 0;
    bool high = false;
    for (char ch : str) {
        if (ch == '~') {
            high = !high;
            continue;
        }
        // Columns left of the row are still counted in i but not written, so the marks there keep
        // switching and the first visible character gets the right byte.
        if (i >= size()) break;
        if (i >= 0) {
            auto& c = cells_[i];
            c.ch = static_cast<std::uint8_t>(ch);
            std::uint8_t a = high ? static_cast<std::uint8_t>(attrs >> 8) : static_cast<std::uint8_t>(attrs & 0xFF);
            if (a) c.attr = a;
            ++written;
        }
        ++i;
    }
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const TCell* source, std::uint8_t attr, int count) {
    for (int k = 0; k < count; ++k) {
        int i = indent + k;
        if (i < 0) continue;
        if (i >= size()) break;
        auto& c = cells_[i];
        c.ch = source[k].ch;
        // A zero attr takes the colour from the source cell here, not from the cell already in the
        // row.
        c.attr = attr ? attr : source[k].attr;
    }
}

void TDrawBuffer::putAttribute(int indent, std::uint8_t attr) {
    if (indent >= 0 && indent < size()) cells_[indent].attr = attr;
}

void TDrawBuffer::putChar(int indent, char ch) {
    if (indent >= 0 && indent < size()) cells_[indent].ch = static_cast<std::uint8_t>(ch);
}

int CStrLen(std::string_view s) {
    // Gives the columns MoveCStr needs: "~F~ile" has 6 characters and 2 marks, so 4.
    return static_cast<int>(s.size() - std::count(s.begin(), s.end(), '~'));
}
